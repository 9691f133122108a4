/*
 * Defines the global Application pointer, null until an application object is constructed.
 */
#include "applicationpolicy.h"

TApplication *Application = nullptr;
