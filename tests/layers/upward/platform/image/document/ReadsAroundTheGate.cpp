#include "platform/image/files/readers/JpegReader.h"
