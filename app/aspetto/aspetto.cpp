/*
 * Keeps the chosen look and turns it to and from JSON. Each setter returns early when the value it
 * would store is already there and otherwise emits cambiato, the one signal for all three values.
 * daJson bypasses the setters, so a load is announced once, even when it brings nothing new.
 */
#include "aspetto/aspetto.h"

#include "json/oggetto_ordinato.h"
#include "json/valori_json.h"
#include "sample/errore_decodifica.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
QJsonValue colore(const std::optional<QColor> &c)
{
    return c ? QJsonValue(qint64(c->rgba())) : QJsonValue(QJsonValue::Null);
}
} // namespace

void Aspetto::impostaTema(int tema)
{
    tema = std::clamp(tema, 0, temaMassimo);
    if (tema == _tema)
        return;
    _tema = tema;
    emit cambiato();
}

void Aspetto::impostaScala(double scala)
{
    // 1.08 becomes 21.6, then 22, then 1.1. Both limits are whole steps, so rounding after the
    // clamp cannot leave the range.
    scala = std::round(std::clamp(scala, scalaMinima, scalaMassima) * 20) / 20;
    if (scala == _scala)
        return;
    _scala = scala;
    emit cambiato();
}

void Aspetto::impostaAccento(std::optional<QColor> accento)
{
    if (accento == _accento)
        return;
    _accento = accento;
    emit cambiato();
}

void Aspetto::daJson(const QJsonObject &o)
{
    // All three are read before any is assigned, so a throw here leaves the object as it was.
    const auto tema = valoriJson::numero(o, u"tema");
    const auto accento = valoriJson::intero(o, u"accento");
    const auto scala = valoriJson::numero(o, u"scala");
    // A stored value only has to be a number; the range is ours to enforce.
    _tema = tema ? int(std::clamp(std::trunc(*tema), 0.0, double(temaMassimo))) : 0;
    _accento = accento ? std::optional<QColor>(QColor::fromRgba(QRgb(*accento & 0xFFFFFFFF))) : std::nullopt;
    _scala = scala ? std::clamp(*scala, scalaMinima, scalaMassima) : 1.0;
    emit cambiato();
}

QJsonObject Aspetto::aJson() const
{
    return {{u"tema"_s, _tema}, {u"accento"_s, colore(_accento)}, {u"scala"_s, _scala}};
}

QByteArray Aspetto::aTestoJson() const
{
    return OggettoOrdinato().aggiungi(u"tema", _tema).aggiungi(u"accento", colore(_accento)).aggiungi(u"scala", _scala).testo();
}

QColor Aspetto::accentoDaTonalita(int gradi)
{
    // The double remainder also brings negative angles into 0 to 359: -30 gives 330.
    return QColor::fromHsvF(float(((gradi % 360) + 360) % 360) / 360.0f, 0.72f, 1.0f);
}
