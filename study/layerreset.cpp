/*
 * Runs four resets in a fixed order, the shell layer's before the study layer's.
 */
#include "study/layerreset.h"

#include "shell/layerreset.h"
#include "study/clsppt.h"
#include "study/clsstudyguide.h"
#include "study/studyhooks.h"

void resetStudyLayer()
{
    resetShellLayer();
    studyhooks::reset();
    resetGclsStudyGuide();
    resetGclsPPT();
}
