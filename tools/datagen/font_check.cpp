// The generator draws its lettering with two typefaces through cairo, which asks fontconfig.
// Fontconfig always answers with some font: without the right packages it substitutes another
// family and the pictures come out different. This check asks the same question first and
// stops when the answer is not the family asked for.
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdio>

#include "art_draw.h"
#include "datagen.h"

namespace {

struct NeededFace {
    const char* family;
    int bold;
    const char* package;  // the Debian package that provides it
};

// The family fontconfig gives for a request like cairo's toy font face, or "" when none.
std::string matchedFamily(FcConfig* config, const char* family, int bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)family);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string found;
    FcChar8* name = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) found = (const char*)name;
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace

int checkFonts() {
    const NeededFace faces[] = {
        {DISPLAY_FACE, 1, "fonts-league-spartan"},
        {TEXT_FACE, 0, "fonts-lato"},
        {TEXT_FACE, 1, "fonts-lato"},
    };
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        fprintf(stderr, "datagen: fontconfig cannot load its configuration\n");
        return 0;
    }
    int ok = 1;
    for (const NeededFace& face : faces) {
        std::string found = matchedFamily(config, face.family, face.bold);
        if (strcasecmp(found.c_str(), face.family) == 0) continue;
        fprintf(stderr, "datagen: the font \"%s\"%s is missing (fontconfig offers \"%s\" instead); install the Debian package %s\n",
                face.family, face.bold ? " (bold)" : "", found.empty() ? "nothing" : found.c_str(), face.package);
        ok = 0;
        break;  // one line is enough: the same package usually brings both weights
    }
    FcConfigDestroy(config);
    return ok;
}
