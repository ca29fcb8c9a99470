// The extended VST2 interface: fst-dev declares it together with the basic one.
#pragma once
#include "aeffect.h"
