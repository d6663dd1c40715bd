/*
 * Holds the loaded windows as guarded pointers in load order. An entry leaves through unload or
 * forget, which announce it with the unloaded signal, or through the window's own destruction,
 * which only removes it. Lookups skip entries whose window is gone.
 */
#include "shell/formregistry.h"

FormRegistry::FormRegistry(QObject *parent) : QObject(parent) {}

void FormRegistry::load(QWidget *form)
{
    if (!form || isLoaded(form))
        return;
    m_forms.append(form);
    connect(form, &QObject::destroyed, this, [this](QObject *object) { drop(object); });
}

bool FormRegistry::unload(QWidget *form, bool keepObject)
{
    if (!form || !isLoaded(form))
        return false;
    QPointer<QWidget> guard(form);
    if (!form->close())
        return false;
    if (!guard)
        return true; // deleted itself on close
    forget(form);
    if (!keepObject)
        form->deleteLater();
    return true;
}

void FormRegistry::forget(QWidget *form)
{
    if (!form || !isLoaded(form))
        return;
    drop(form);
    // Without this the later destruction would call drop again, and a window kept alive and loaded
    // anew would be connected twice.
    disconnect(form, &QObject::destroyed, this, nullptr);
    Q_EMIT unloaded(form);
}

QList<QWidget *> FormRegistry::forms() const
{
    QList<QWidget *> list;
    for (const QPointer<QWidget> &form : m_forms) {
        if (form)
            list.append(form.data());
    }
    return list;
}

QWidget *FormRegistry::find(const QString &name) const
{
    for (auto it = m_forms.crbegin(); it != m_forms.crend(); ++it) {
        if (*it && (*it)->objectName() == name)
            return it->data();
    }
    return nullptr;
}

bool FormRegistry::isLoaded(const QWidget *form) const
{
    for (const QPointer<QWidget> &f : m_forms) {
        if (f == form)
            return true;
    }
    return false;
}

int FormRegistry::count() const
{
    return int(forms().size());
}

void FormRegistry::drop(QObject *form)
{
    // Qt clears guarded pointers before it emits destroyed, so the null test is what finds a
    // window being destroyed.
    m_forms.removeIf([form](const QPointer<QWidget> &f) { return f.isNull() || f.data() == form; });
}
