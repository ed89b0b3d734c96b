#pragma once
// The platform layer every window stands on.
#include "toolkit/appfolder.h"
#include "toolkit/controls.h"
#include "toolkit/dialogs.h"
#include "toolkit/media.h"
#include "toolkit/menus.h"
#include "toolkit/printing.h"
#include "toolkit/seams.h"
#include "toolkit/speech.h"
#include "toolkit/window.h"
