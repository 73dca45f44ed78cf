#pragma once

#include "aspetto/aspetto.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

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
    Q_PROPERTY(QFont displaySmall READ displaySmall CONSTANT)
    Q_PROPERTY(double interlineaDisplaySmall READ interlineaDisplaySmall CONSTANT)
    Q_PROPERTY(QFont headlineSmall READ headlineSmall CONSTANT)
    Q_PROPERTY(QFont titleMedium READ titleMedium CONSTANT)
    Q_PROPERTY(QFont bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(QFont bodySmall READ bodySmall CONSTANT)
    Q_PROPERTY(QFont labelSmall READ labelSmall CONSTANT)

public:
    explicit Tema(Aspetto &aspetto, QObject *parent = nullptr);

    // The process's theme, handed to QML as its singleton.
    static void registra(Tema *tema);
    static Tema *create(QQmlEngine *, QJSEngine *);

    QColor sfondo() const;
    QColor accento() const;
    QColor suAccento() const;
    QColor testo() const { return Qt::white; }
    double scala() const { return _aspetto.scala(); }

    static QFont displaySmall();
    static double interlineaDisplaySmall() { return 1.1; }
    static QFont headlineSmall();
    static QFont titleMedium();
    static QFont bodyLarge();
    static QFont bodyMedium();
    static QFont bodySmall();
    static QFont labelSmall();

signals:
    void cambiato();

private:
    Aspetto &_aspetto;
};
