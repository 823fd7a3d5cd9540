// A high-score file: any content loads, and a score entered into it reads back at its rank.
#include <cstring>

#include "fuzz_support.h"
#include "screens/high_scores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSetUp();
    // The first four bytes, when there are so many, are the score to enter.
    int score = 12345;
    if (size >= 4) {
        memcpy(&score, data, 4);
        data += 4;
        size -= 4;
    }
    fuzzWriteFile("Zapblok2.dat", data, size);
    loadHighScores(2);
    for (int rank = 0; rank < HIGH_SCORE_RANKS; rank++) parseHighScore(rank);
    int rank = findScoreRank(score, 2);
    FUZZ_CHECK(rank >= 0 && rank <= HIGH_SCORE_RANKS);
    if (rank == HIGH_SCORE_RANKS) return 0;
    FUZZ_CHECK(saveHighScore("FUZZER", score, 2) == 1);
    loadHighScores(2);
    int held = score > HIGH_SCORE_MAX ? HIGH_SCORE_MAX : score < HIGH_SCORE_MIN ? HIGH_SCORE_MIN : score;
    FUZZ_CHECK(parseHighScore(rank) == held);
    return 0;
}
