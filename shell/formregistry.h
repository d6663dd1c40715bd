#pragma once
// The windows of the program that are loaded, in the order they were loaded:
// the main window, its child screens and the dialogs. Unloading a window
// closes it (it may refuse) and releases it.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class FormRegistry : public QObject
{
    Q_OBJECT
public:
    explicit FormRegistry(QObject *parent = nullptr);

    // Records a window as loaded (last in the order); its name is its
    // objectName. A window destroyed elsewhere drops out by itself.
    void load(QWidget *form);
    // Closes the window and, when it accepted, drops it and deletes it later.
    // False when it refused. keepObject leaves the object alive (the main
    // window, which its owner deletes).
    bool unload(QWidget *form, bool keepObject = false);

    // Drops a window that closed by itself (a dialog ended by its own keys).
    void forget(QWidget *form);

    QList<QWidget *> forms() const;
    // The last loaded window of that exact name; null when none.
    QWidget *find(const QString &name) const;
    bool isLoaded(const QWidget *form) const;
    int count() const;

Q_SIGNALS:
    void unloaded(QWidget *form);

private:
    void drop(QObject *form);

    QList<QPointer<QWidget>> m_forms;
};
