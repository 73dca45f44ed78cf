/*
 * Offers a fixed table of streaming qualities and marks the one held in the player preferences.
 * The choice is not stored here: scegliQualita writes it to Stato, whose change signal is passed
 * on as cambiata so that the options are read again.
 */
#include "impostazioni/qualita_streaming.h"

#include "stato/stato.h"

using namespace Qt::StringLiterals;

const QList<QualitaStreaming::Opzione> &QualitaStreaming::tutte()
{
    static const QList<Opzione> opzioni{
        {std::nullopt, u"Originale"_s, u"FLAC quando c'è, su qualsiasi rete"_s},
        {320, u"Alta"_s, u"MP3 320 kbps"_s},
        {256, u"Buona"_s, u"MP3 256 kbps"_s},
        {192, u"Risparmio"_s, u"MP3 192 kbps"_s},
        {128, u"Minima"_s, u"MP3 128 kbps"_s},
    };
    return opzioni;
}

QString QualitaStreaming::nota()
{
    return u"Vale per i brani che fai partire da adesso e per i download. \"Originale\" è la qualità piena del file, anche sui dati mobili."_s;
}

QualitaStreaming::QualitaStreaming(Stato &stato, QObject *parent)
    : QObject(parent)
    , _stato(stato)
{
    connect(&_stato, &Stato::preferenzeLettoreCambiate, this, &QualitaStreaming::cambiata);
}

QVariantList QualitaStreaming::opzioni() const
{
    const std::optional<int> attuale = _stato.preferenzeLettore().qualita;
    QVariantList r;
    // A missing value becomes -1 for QML, but the comparison uses the optional itself. With 256
    // stored only "Buona" is marked; a value outside the table marks none.
    for (const Opzione &o : tutte())
        r.append(QVariantMap{{u"valore"_s, o.valore.value_or(-1)},
                             {u"nome"_s, o.nome},
                             {u"descrizione"_s, o.descrizione},
                             {u"scelta"_s, o.valore == attuale}});
    return r;
}

QCoro::Task<> QualitaStreaming::scegliQualita(std::optional<int> valore)
{
    // Changes a copy of the whole preferences, so the other player settings are written back as
    // they were.
    PreferenzeLettore p = _stato.preferenzeLettore();
    p.qualita = valore;
    return _stato.scriviPreferenzeLettore(p);
}
