#pragma once

#include "programreader.h"

// The pages that other pages call into, published by start-up once the page container has
// built them. Each stays null until its page class replaces the placeholder in the page
// container's form and start-up publishes it.
class FormChTool;
class FormSubVol;
class FormSystemSetup;
class FormDeviceSetup;
class FormMikeParams;

extern FormChTool* formchtool;                   // the channel bar
extern FormSubVol* formsubvol;                   // the subwoofer volume page
extern FormSystemSetup* testformsystemsetup;     // the system settings page
extern IProgramReader* testformprogmangent;      // the program manager
extern FormDeviceSetup* testformdevicesetup;     // the device settings page the menu opens
extern FormMikeParams* formmikeparams;           // the microphone parameter page
