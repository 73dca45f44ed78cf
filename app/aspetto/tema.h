/*
 * Offers the appearance to QML as one singleton of colours, text styles and scale. What depends on
 * the appearance shares the cambiato signal, while the constant properties need none. C++ code
 * builds the object and registers it, and create hands that same instance to the engine.
 * superficie and sfondo go through the same getter, so they are the same colour.
 */
#pragma once

#include "aspetto/aspetto.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

// The dark theme the views read: colours from the appearance and the Inter
// text styles.
class Tema : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor sfondo READ sfondo NOTIFY cambiato)
    Q_PROPERTY(QColor superficie READ sfondo NOTIFY cambiato)
    Q_PROPERTY(QColor accento READ accento NOTIFY cambiato)
    Q_PROPERTY(QColor suAccento READ suAccento NOTIFY cambiato)
    Q_PROPERTY(QColor testo READ testo CONSTANT)
    Q_PROPERTY(double scala READ scala NOTIFY cambiato)
    Q_PROPERTY(QFont displaySmall READ displaySmall NOTIFY cambiato)
    Q_PROPERTY(double interlineaDisplaySmall READ interlineaDisplaySmall CONSTANT)
    Q_PROPERTY(QFont headlineSmall READ headlineSmall NOTIFY cambiato)
    Q_PROPERTY(QFont titleMedium READ titleMedium NOTIFY cambiato)
    Q_PROPERTY(QFont bodyLarge READ bodyLarge NOTIFY cambiato)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium NOTIFY cambiato)
    Q_PROPERTY(QFont bodySmall READ bodySmall NOTIFY cambiato)
    Q_PROPERTY(QFont labelSmall READ labelSmall NOTIFY cambiato)

public:
    // Only a reference to `aspetto` is kept, so it must outlive this object.
    explicit Tema(Aspetto &aspetto, QObject *parent = nullptr);

    // The process's theme, handed to QML as its singleton.
    static void registra(Tema *tema);
    // Called by the QML engine, not by the app; a debug build asserts that registra came first.
    static Tema *create(QQmlEngine *, QJSEngine *);

    QColor sfondo() const;
    QColor accento() const;
    QColor suAccento() const;
    QColor testo() const { return Qt::white; }
    double scala() const { return _aspetto.scala(); }

    QFont displaySmall() const;
    // A fixed factor, which scala() does not touch.
    static double interlineaDisplaySmall() { return 1.1; }
    QFont headlineSmall() const;
    QFont titleMedium() const;
    QFont bodyLarge() const;
    QFont bodyMedium() const;
    QFont bodySmall() const;
    QFont labelSmall() const;

signals:
    // Follows every change of the appearance, so a new accent makes bindings read the fonts again
    // too.
    void cambiato();

private:
    // Inter at `pixel` times the appearance's text size.
    QFont inter(double pixel, std::optional<int> peso, double spaziatura) const;

    Aspetto &_aspetto;
};
