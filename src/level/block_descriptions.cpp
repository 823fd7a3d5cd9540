/*
 * Fills blockDescriptions from bracketed text records and recolours surfaces by swapping their
 * channels. Loading from a file and parsing from memory both empty the table and pass one
 * character at a time to feed, which collects tokens until closeRecord accepts or drops the
 * record. A record's position in the table is the type number that level blocks refer to, so a
 * dropped record shifts the numbers of those after it.
 */
#include "level/block_descriptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/console.h"
#include "core/paths.h"
#include "gfx/color.h"
#include "gfx/surface.h"
#include "platform/regular_file.h"

BlockRecord blockDescriptions[MAX_BLOCK_DESCRIPTIONS];
int blockDescriptionCount;

void resetBlockDescriptions() {
    memset(blockDescriptions, 0, sizeof blockDescriptions);
    blockDescriptionCount = 0;
}

namespace {

// The parser's state between characters: the open record's fields and the token being read.
struct DescriptionParser {
    char fields[DESCRIPTION_MAX_FIELDS][DESCRIPTION_MAX_TOKEN + 1];
    int fieldCount;
    char token[DESCRIPTION_MAX_TOKEN + 1];
    int tokenLength;
    int recordOpen;
};

void endToken(DescriptionParser* p) {
    // Fields beyond the limit are dropped, but the token is still emptied so the next one starts
    // fresh. The copy and its terminator fit because feed stops a token at DESCRIPTION_MAX_TOKEN
    // characters.
    if (p->fieldCount < DESCRIPTION_MAX_FIELDS) {
        memcpy(p->fields[p->fieldCount], p->token, (size_t)p->tokenLength);
        p->fields[p->fieldCount][p->tokenLength] = 0;
        p->fieldCount++;
    }
    p->tokenLength = 0;
}

// Leading white space, an optional sign and digits; stops at the first other character.
long fieldValue(const char* text) { return strtol(text, nullptr, 10); }

void closeRecord(DescriptionParser* p) {
    // No comma follows the last field, so it is ended here: "[block,0,16,30,12]" has four commas
    // and five fields.
    endToken(p);
    if (p->fieldCount == 5 && strcmp(p->fields[0], "block") == 0 &&
        blockDescriptionCount < MAX_BLOCK_DESCRIPTIONS) {
        BlockRecord* d = &blockDescriptions[blockDescriptionCount++];
        memset(d, 0, sizeof *d);
        // Masking wraps values that are too large: a width of 300 is stored as 44. Text without a
        // leading number gives 0.
        d->x = (uint16_t)(fieldValue(p->fields[1]) & 0xFFFF);
        d->y = (uint16_t)(fieldValue(p->fields[2]) & 0xFFFF);
        d->width = (uint8_t)(fieldValue(p->fields[3]) & 0xFF);
        d->height = (uint8_t)(fieldValue(p->fields[4]) & 0xFF);
        d->powerUp = 0;
        consoleLog(1, ".");
    }
    p->fieldCount = 0;
    p->recordOpen = 0;
}

void feed(DescriptionParser* p, int c) {
    if (c == '[') {
        // Starting over here discards an unfinished record and any empty fields that commas
        // between records have added.
        p->fieldCount = 0;
        p->tokenLength = 0;
        p->recordOpen = 1;
    } else if (c == ',') {
        endToken(p);
    } else if (c == ']') {
        closeRecord(p);
    } else if (p->recordOpen && p->tokenLength < DESCRIPTION_MAX_TOKEN) {
        p->token[p->tokenLength++] = (char)c;
    }
}

}  // namespace

void parseBlockDescriptions(const char* text, int length) {
    static DescriptionParser parser;
    memset(&parser, 0, sizeof parser);
    blockDescriptionCount = 0;
    for (int i = 0; i < length; i++) feed(&parser, (unsigned char)text[i]);
}

void loadBlockDescriptions(int set) {
    // Emptied before the file is opened, so a missing file leaves no descriptions from the
    // previous set.
    blockDescriptionCount = 0;
    char path[PATH_SIZE + 64];
    snprintf(path, sizeof path, "%sblocks%d.txt", DataDir, set);
    int error = 0;
    FILE* f = openRegularFile(path, &error);
    if (!f) {
        consolePrint(1, "[ERROR] block description not found\n", CONSOLE_RED);
        tellBadDataFile(path, fileErrorText(error));
        return;
    }
    static DescriptionParser parser;
    memset(&parser, 0, sizeof parser);
    // An int, so that EOF stays distinct from the byte 0xFF.
    int c;
    while ((c = fgetc(f)) != EOF) feed(&parser, c);
    fclose(f);
}

void applyColorVariant(int variant, Surface* surface, int width, int height) {
    if (!surface || variant <= 0 || variant >= COLOR_VARIANTS) return;
    // The area may be larger than the surface: getPixel gives 0 outside it and setPixel does
    // nothing.
    for (int x = 0; x < width; x++)
        for (int y = 0; y < height; y++) {
            int r, g, b;
            unpackColor(getPixel(surface, x, y), &r, &g, &b);
            int p = 0;
            switch (variant) {
                // Pure green turns blue in variant 1 and red in variant 2. Variants 1, 2 and 4
                // swap two channels, so a second pass would undo them; variant 3 rotates all
                // three. Apply a variant once per freshly loaded image.
                case 1: p = packColor(r, b, g); break;
                case 2: p = packColor(g, r, b); break;
                case 3: p = packColor(b, r, g); break;
                case 4: p = packColor(b, g, r); break;
            }
            setPixel(surface, x, y, p);
        }
}
