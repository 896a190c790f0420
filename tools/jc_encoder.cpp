#include "jc_encoder.h"
