#pragma once

#include <QString>
#include <QWidget>

class QDialog;

// The dialogs whose Designer forms live in the resource bundle load them when they are built,
// rather than compiling them in.

// Loads the form at resourcePath with parent as the parent of its top widget.
QWidget* loadRuntimeForm(const QString& resourcePath, QWidget* parent);

// Loads the form with the dialog as parent and makes it the only item of a vertical box
// layout set on the dialog.
QWidget* loadRuntimeFormInto(QDialog* dialog, const QString& resourcePath);

// A widget of a loaded form, by object name and class. The forms are compiled into the
// program, so a missing widget is a fault of the build and ends the program with its name.
QObject* requireFormWidget(QObject* found, const QWidget* form, const QString& name);

template <class T>
T* formWidget(const QWidget* form, const QString& name)
{
    return static_cast<T*>(requireFormWidget(form->findChild<T*>(name), form, name));
}
