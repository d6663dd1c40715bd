/*
 * Installs the callback through which the core obtains the open package's facts, copied field by
 * field from the paper object.
 */
#include "content/contentwiring.h"

#include "content/clspaper.h"
#include "core/hooks.h"

void wireContentSeams()
{
    hooks::packageFacts() = [] {
        // Fetched anew on each call, so the facts follow the current package and no reference
        // outlives resetGclsPaper().
        const clsPaper &p = gclsPaper();
        PackageFacts f;
        f.Drillpack_Code = p.Drillpack_Code;
        f.Drillpack_Path = p.Drillpack_Path;
        f.testCode = p.testCode;
        f.totalQuestion = p.totalQuestion;
        f.totalTest = p.totalTest;
        f.haveFinalTest = p.haveFinalTest;
        f.totalFinalTest = p.totalFinalTest;
        f.haveQuiz = p.haveQuiz;
        f.TotalQuiz = p.TotalQuiz;
        f.totalStudyNotes = p.totalStudyNotes;
        return f;
    };
}
