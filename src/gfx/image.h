// Image loading: a PNG from the data directory becomes a surface, through the gamma table.
#pragma once

struct Surface;

// Loads DataDir + name. With *slot null a surface of the picture's size is made; otherwise the
// picture is drawn centred into the existing surface. On any failure the slot is left as it was.
void loadImage(const char* name, Surface** slot);
