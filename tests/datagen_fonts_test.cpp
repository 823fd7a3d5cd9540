// The data generator stops, naming the missing font and its Debian package, when fontconfig
// would give it another family than the one its pictures are drawn with.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "test_support.h"

namespace {

TEST(DatagenFonts, AMissingFontStopsTheGeneratorWithItsPackage) {
    struct Case {
        const char* dirs;  // the only font folders fontconfig is given
        const char* font;
        const char* package;
    } cases[] = {
        {"<dir>/usr/share/fonts/truetype/dejavu</dir>", "\"League Spartan\" (bold) is missing", "fonts-league-spartan"},
        {"<dir>/usr/share/fonts/truetype/dejavu</dir><dir>/usr/share/fonts/opentype/league-spartan</dir>",
         "\"Lato\" is missing", "fonts-lato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dirs);
        std::string dir = makeTempDir("fonts");
        std::ofstream(dir + "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig>" << c.dirs << "<cachedir>" << dir
                                          << "cache</cachedir></fontconfig>\n";
        std::string said;
        int status = runCommand("FONTCONFIG_FILE='" + dir + "fonts.conf' '" + std::string(ZAPBLOK_BUILD_DIR) +
                                    "/datagen' '" + dir + "out' 2>&1",
                                &said);
        EXPECT_EQ(status, 1);
        // One line, naming the font, what fontconfig offered instead and the package to install.
        EXPECT_EQ(said.rfind("datagen: the font ", 0), 0u) << said;
        EXPECT_NE(said.find(c.font), std::string::npos) << said;
        EXPECT_NE(said.find("fontconfig offers \""), std::string::npos) << said;
        EXPECT_NE(said.find(std::string("install the Debian package ") + c.package + "\n"), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        std::ifstream written(dir + "out/Data/loading.png");
        EXPECT_FALSE(written.good()) << "nothing is drawn with the wrong font";
    }
}

}  // namespace
