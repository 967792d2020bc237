/*
 * Loads Designer forms from the resource bundle at run time with QUiLoader and looks up their
 * widgets; a missing file, an unloadable form or an absent widget ends the program through qFatal
 * instead of returning null.
 */
#include "runtimeform.h"

#include <QDialog>
#include <QFile>
#include <QUiLoader>
#include <QVBoxLayout>

QWidget* loadRuntimeForm(const QString& resourcePath, QWidget* parent)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Form %s is missing from the resource bundle", qPrintable(resourcePath));
    QUiLoader loader;
    QWidget* form = loader.load(&file, parent);
    if (!form)
        qFatal("Form %s cannot be loaded: %s", qPrintable(resourcePath), qPrintable(loader.errorString()));
    return form;
}

QWidget* loadRuntimeFormInto(QDialog* dialog, const QString& resourcePath)
{
    QWidget* form = loadRuntimeForm(resourcePath, dialog);
    // Built with the dialog as parent, the layout is installed on the dialog, so the form resizes
    // with it.
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(form);
    return form;
}

QObject* requireFormWidget(QObject* found, const QWidget* form, const QString& name)
{
    if (!found)
        qFatal("Form %s has no widget %s of the expected class", qPrintable(form->objectName()), qPrintable(name));
    return found;
}
