#include "testing/testingwiring.h"

#include "shell/customtestscreens.h"
#include "shell/main_mdi.h"
#include "testing/createatest.h"

void wireTestingSeams()
{
    registerCreateATest([] { runCreateATest(main_mdi::instance()); });
}
