// The settings file "settings.dat".
#pragma once

int loadSettings();
int saveSettings();
void resetSettings();
