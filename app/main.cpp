#include "app/DisplayCheck.h"
#include "app/LumenoApplication.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (const QString message = missingDisplayMessage(); !message.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 1;
    }
    LumenoApplication app(argc, argv);
    return 0;
}
