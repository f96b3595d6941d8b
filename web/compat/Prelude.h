// What the C++ library of Debian's emscripten lacks and our sources use, included before each of them.
#pragma once

#include "AtomicSharedPtr.h"
#include "BitCast.h"
#include "FloatCharconv.h"
