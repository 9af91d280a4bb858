// The translation unit the widget tests' precompiled header is made with.
#include "gui_test_support.h"
