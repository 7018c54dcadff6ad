#include "platform/widgets/theme.h"
