#include "media/recording.h"
