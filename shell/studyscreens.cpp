/*
 * Holds the one registered StudyScreens object, which this slot owns; registering another destroys
 * the one before it.
 */
#include "shell/studyscreens.h"

namespace {

std::unique_ptr<StudyScreens> &slot()
{
    static std::unique_ptr<StudyScreens> screens;
    return screens;
}

} // namespace

StudyScreens *studyScreens()
{
    return slot().get();
}

void registerStudyScreens(std::unique_ptr<StudyScreens> screens)
{
    slot() = std::move(screens);
}

void resetStudyScreens()
{
    slot().reset();
}
