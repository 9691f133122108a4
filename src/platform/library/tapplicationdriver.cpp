#include "tapplication.h"

// Apart from the rest, so that a program on another driver, such as the tests' null driver,
// links without the platform's.
TApplication::TApplication(int &argc, char **argv)
    : TApplication(nullptr)
{
    m_driver = createPlatformDriver(argc, argv, *this);
}
