#pragma once

// The filters share one header; this one is here for includes by class name.
#include "platform/render/ColorMatrixFilter.h"
