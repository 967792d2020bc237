/*
 * Defines the published page pointers; each starts null until start-up assigns it.
 */
#include "pagepointers.h"

FormChTool* formchtool = nullptr;
FormSubVol* formsubvol = nullptr;
FormSystemSetup* testformsystemsetup = nullptr;
IProgramReader* testformprogmangent = nullptr;
FormDeviceSetup* testformdevicesetup = nullptr;
FormMikeParams* formmikeparams = nullptr;
