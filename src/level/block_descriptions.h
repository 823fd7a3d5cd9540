// Block descriptions ("blocks%d.txt": where each block type's picture lies in blockSheet) and
// the five colour variants that give a block set's repeats their own look.
#pragma once

#include "level/block_record.h"

struct Surface;

enum {
    MAX_BLOCK_DESCRIPTIONS = 100,
    DESCRIPTION_MAX_FIELDS = 50,
    DESCRIPTION_MAX_TOKEN = 40,
    COLOR_VARIANTS = 5,
};

extern BlockRecord blockDescriptions[MAX_BLOCK_DESCRIPTIONS];
extern int blockDescriptionCount;

void resetBlockDescriptions();
// Reads DataDir + "blocks%d.txt"; records are "[block,x,y,width,height]", anything else is skipped.
void loadBlockDescriptions(int set);
// Parses description text already in memory (the file reader feeds it character by character).
void parseBlockDescriptions(const char* text, int length);
// Rewrites the area (0, 0)..(width - 1, height - 1) through the variant's channel permutation.
// Variants outside 0..4 leave the surface as it is.
void applyColorVariant(int variant, Surface* surface, int width, int height);
