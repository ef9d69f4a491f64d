#include "platform/image/view/ImageView.h"
