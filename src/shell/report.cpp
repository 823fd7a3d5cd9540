#include "shell/report.h"

#include "screens/mode_machine.h"
#include "shell/input.h"
#include "shell/main_loop.h"

void writeRunReport(FILE* out) {
    fprintf(out, "{\"mode\": %d, \"tick\": %d, \"frames\": %d, \"updatesPerSecond\": %d, \"framesPerSecond\": %d}\n",
            currentMode, updateTick, frameCounter, updatesPerSecond, framesPerSecond);
    fflush(out);
}
