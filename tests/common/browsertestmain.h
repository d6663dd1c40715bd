#pragma once
// main() of a test of pages in the real browser control. The page scheme is
// registered before the application exists, as the engine takes schemes only
// then, so the pages may show the theme's files.

#include "render/wb.h"
#include "tests/common/testparts.h"

#include <QApplication>
#include <QtTest>

#define QM_BROWSER_TEST_MAIN(TestObject)                                                                               \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        wb::registerScheme();                                                                                          \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                    \
        QApplication app(argc, argv);                                                                                  \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return fixture::execTestPart(&test, argc, argv);                                                               \
    }
