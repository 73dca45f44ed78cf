#pragma once

#include <QColor>
#include <QJsonObject>
#include <QObject>

#include <optional>

// The chosen look: palette, own accent colour, content size.
class Aspetto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int tema READ tema WRITE impostaTema NOTIFY cambiato)
    Q_PROPERTY(double scala READ scala WRITE impostaScala NOTIFY cambiato)

public:
    static constexpr int temaMassimo = 4;
    static constexpr double scalaMinima = 0.85;
    static constexpr double scalaMassima = 1.3;

    using QObject::QObject;

    int tema() const { return _tema; }
    std::optional<QColor> accento() const { return _accento; }
    double scala() const { return _scala; }

    void impostaTema(int tema);
    void impostaScala(double scala); // clamped and rounded to a 0.05 step
    void impostaAccento(std::optional<QColor> accento);

    // Reads the stored form; a value of the wrong type throws ErroreDecodifica
    // and changes nothing.
    void daJson(const QJsonObject &o);
    QJsonObject aJson() const;
    QByteArray aTestoJson() const; // keys in order: tema, accento, scala

    // The accent picked on the hue slider: hue h, saturation 0.72, value 1.
    static QColor accentoDaTonalita(int gradi);

signals:
    void cambiato();

private:
    int _tema = 0;
    std::optional<QColor> _accento;
    double _scala = 1.0;
};
