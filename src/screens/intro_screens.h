// The three intro screens, which double as loading screens, and their shared counter timing.
#pragma once

#include <cstdint>

extern int logoCounter;
extern int introCounter;
extern int64_t introStartTime;
extern int mouthCounter;

void resetIntroScreens();

void enterLogoIntro();
void leaveLogoIntro();
int updateLogoIntro();
void renderLogoIntro();
// 1 while the logo intro's next `steps` updates stay before its loading point (they read
// nothing but its two logos).
int logoIntroBeforeLoading(int steps);

void enterImageIntro();
void leaveImageIntro();
int updateImageIntro();
void renderImageIntro();

void enterMonkeyIntro();
void leaveMonkeyIntro();
int updateMonkeyIntro();
void renderMonkeyIntro();

// The fade weight of an intro picture at counter n: up to 255 by 300, down to 0 at 555.
int introFade(int n);
