#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quizmill"));
    QLabel label(QStringLiteral("Quizmill"));
    label.show();
    return app.exec();
}
