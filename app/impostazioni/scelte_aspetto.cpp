/*
 * Lists the themes and accent colours with the current choice marked, and applies new choices to
 * the live appearance objects. Their change signals come back as cambiate, so the lists are read
 * again after a choice. The scegli methods and the transparency switch also save; the trascina
 * methods only apply, which spares a save at each step of a drag.
 */
#include "impostazioni/scelte_aspetto.h"

#include "aspetto/aspetto.h"
#include "aspetto/tinte.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"

#include <cmath>

using namespace Qt::StringLiterals;

const QList<ScelteAspetto::Tinta> &ScelteAspetto::campioni()
{
    // Colours are written as alpha, red, green, blue, with alpha FF for opaque. The order matters:
    // scegliTinta picks by position.
    static const QList<Tinta> tabella{
        {u"Blu", 0xFF0A84FF},    {u"Azzurro", 0xFF64D2FF}, {u"Indaco", 0xFF5E5CE6},    {u"Viola", 0xFFBF5AF2},
        {u"Rosa", 0xFFFF375F},   {u"Rosso", 0xFFFF453A},   {u"Arancione", 0xFFFF9F0A}, {u"Giallo", 0xFFFFD60A},
        {u"Verde", 0xFF30D158},  {u"Menta", 0xFF63E6E2},
    };
    return tabella;
}

ScelteAspetto::ScelteAspetto(Aspetto &aspetto, RiduciTrasparenza &trasparenza, Stato &stato, QObject *parent)
    : QObject(parent)
    , _aspetto(aspetto)
    , _trasparenza(trasparenza)
    , _stato(stato)
{
    connect(&_aspetto, &Aspetto::cambiato, this, &ScelteAspetto::cambiate);
    connect(&_trasparenza, &RiduciTrasparenza::cambiato, this, &ScelteAspetto::cambiate);
}

QVariantList ScelteAspetto::palette() const
{
    QVariantList r;
    // temaMassimo is itself a valid theme, so the bound is inclusive here and in scegliTema.
    for (int i = 0; i <= Aspetto::temaMassimo; ++i) {
        const Palette &p = tinte::palette(i);
        r.append(QVariantMap{{u"nome"_s, QString::fromUtf16(p.nome)},
                             {u"fondo"_s, QColor::fromRgba(p.fondo)},
                             {u"accento"_s, QColor::fromRgba(p.accento)},
                             {u"scelta"_s, i == _aspetto.tema()}});
    }
    return r;
}

namespace {
QVariantMap tinta(const QString &nome, const QColor &colore, bool scelta)
{
    return {{u"nome"_s, nome}, {u"colore"_s, colore}, {u"scelta"_s, scelta}, {u"spuntaScura"_s, tinte::chiaro(colore)}};
}
} // namespace

QVariantList ScelteAspetto::tinte() const
{
    const std::optional<QColor> propria = _aspetto.accento();
    // Entry 0 is the theme's own accent, chosen while no accent of the user's is set; the samples
    // therefore start at 1.
    QVariantList r{tinta(u"Del tema"_s, QColor::fromRgba(tinte::palette(_aspetto.tema()).accento), !propria)};
    for (const Tinta &t : campioni()) {
        const QColor c = QColor::fromRgba(t.colore);
        // Compared as rgba values because QColor's own equality also looks at the colour model,
        // and an HSV colour would differ from an equal RGB one. An accent that matches no sample
        // leaves every entry unmarked.
        r.append(tinta(QString::fromUtf16(t.nome), c, propria && propria->rgba() == c.rgba()));
    }
    return r;
}

int ScelteAspetto::tonalita() const
{
    return std::max(0, tinte::accento(_aspetto).hsvHue()); // grey has no hue: -1
}

double ScelteAspetto::scala() const
{
    return _aspetto.scala();
}

QString ScelteAspetto::testoScala() const
{
    // A scale of 1.25 reads "125%".
    return u"%1%"_s.arg(std::lround(_aspetto.scala() * 100));
}

bool ScelteAspetto::riduciTrasparenza() const
{
    return _trasparenza.attivo();
}

void ScelteAspetto::scegliTema(int tema)
{
    if (tema < 0 || tema > Aspetto::temaMassimo)
        return;
    _aspetto.impostaTema(tema);
    salva();
}

void ScelteAspetto::scegliTinta(int indice)
{
    // An index equal to the size is valid because of entry 0: with ten samples, 10 picks
    // campioni()[9], "Menta".
    if (indice < 0 || indice > campioni().size())
        return;
    _aspetto.impostaAccento(indice == 0 ? std::nullopt
                                        : std::optional<QColor>(QColor::fromRgba(campioni()[indice - 1].colore)));
    salva();
}

void ScelteAspetto::trascinaTonalita(int gradi)
{
    _aspetto.impostaAccento(Aspetto::accentoDaTonalita(gradi));
}

void ScelteAspetto::trascinaScala(double scala)
{
    _aspetto.impostaScala(scala);
}

void ScelteAspetto::impostaRiduciTrasparenza(bool attivo)
{
    _trasparenza.imposta(attivo);
    salva();
}

QCoro::Task<> ScelteAspetto::salva()
{
    // The methods above do not wait for this task, so they return without knowing how the save
    // ended.
    return _stato.salvaImpostazioni();
}
