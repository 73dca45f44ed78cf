/*
 * Turns the known devices into the rows of an audio output picker: which appear, which is the
 * output, and the text and icon of each. The rules work on plain Dispositivo values; the
 * RegoleDispositivi method at the end unpacks variant maps into them, runs the rules and packs the
 * rows again. The output is decided by comparing ids, with an empty output id standing for this
 * device.
 */
#include "dispositivi/regole_dispositivi.h"

#include "telecomando/stato_remoto.h"

using namespace Qt::StringLiterals;

namespace regoleDispositivi {

// The name is tested before the platform, so "TV Salotto" on android gets the television icon.
// Unknown or empty platforms fall through to the computer.
QString iconaPiattaforma(const QString &piattaforma, const QString &nome)
{
    const QString p = piattaforma.toLower();
    if (nome.toLower().startsWith(u"tv"))
        return u"televisore"_s;
    if (p == u"android" || p == u"ios")
        return u"telefono"_s;
    if (p == u"ipad")
        return u"telefono-orizzontale"_s;
    if (p == u"macos" || p == u"darwin")
        return u"portatile"_s;
    return u"computer"_s;
}

namespace {

QString statoDi(const Dispositivo &d, bool uscita)
{
    if (!uscita)
        return u"Pronto"_s;
    // An output with no remote state, or whose title is not text, gets the generic wording.
    const QVariant titolo = d.statoRemoto ? d.statoRemoto->value(u"title"_s) : QVariant();
    if (!titolo.isValid() || titolo.isNull() || titolo.typeId() != QMetaType::QString)
        return u"In riproduzione qui"_s;
    // Reached only when a title was found, so statoRemoto is known to be set here.
    const QVariant artista = d.statoRemoto->value(u"artist"_s);
    return titolo.toString() + u" · "_s + (artista.typeId() == QMetaType::QString ? artista.toString() : QString());
}

} // namespace

// Keeps the order of the input and returns at least one row, since this device is included even
// when the list is empty.
QList<Riga> righe(const QList<Dispositivo> &dispositivi, const QString &idDispositivo, const QString &nome,
                  const QString &piattaforma, const QString &idUscita)
{
    const QString uscita = idUscita.isEmpty() ? idDispositivo : idUscita;
    QList<Dispositivo> mostrati;
    bool ciSono = false;
    for (const Dispositivo &d : dispositivi) {
        if (d.id == idDispositivo)
            ciSono = true;
        // This device stays even if listed as disconnected; others must be connected.
        if (d.connesso || d.id == idDispositivo)
            mostrati.append(d);
    }
    // `nome` and `piattaforma` serve only here; a listed entry keeps its own.
    if (!ciSono) {
        Dispositivo qui;
        qui.id = idDispositivo;
        qui.nome = nome;
        qui.piattaforma = piattaforma;
        qui.connesso = true;
        qui.uscita = uscita == idDispositivo;
        mostrati.prepend(qui);
    }
    QList<Riga> r;
    for (const Dispositivo &d : std::as_const(mostrati)) {
        Riga riga;
        riga.id = d.id;
        riga.nome = d.nome;
        riga.questo = d.id == idDispositivo;
        riga.etichetta = riga.questo ? d.nome + u" · questo"_s : d.nome;
        // If the output is a device dropped above for being disconnected, no row is marked: with
        // own id "a" and output "b" offline, only "a" remains, as "Pronto".
        riga.uscita = d.id == uscita;
        riga.stato = statoDi(d, riga.uscita);
        riga.icona = iconaPiattaforma(d.piattaforma, d.nome);
        // This device counts as playing just by being the output; a remote one must also report
        // isPlaying, and a missing value does not equal true.
        riga.suona = riga.uscita
                     && (riga.questo || (d.statoRemoto && d.statoRemoto->value(u"isPlaying"_s) == QVariant(true)));
        r.append(riga);
    }
    return r;
}

// Given the row count from righe, 1 means that only this device is there.
QString suggerimento(int mostrati)
{
    return mostrati > 1 ? u"Scegli da dove esce l'audio."_s
                        : u"Apri Ondalia con lo stesso account su un altro dispositivo: comparirà qui."_s;
}

// `nome` is used only for a successful move to another device.
QString avvisoSpostamento(bool riuscito, bool questo, const QString &nome)
{
    if (!riuscito)
        return u"Non riesco a spostare l'audio: dispositivo scollegato?"_s;
    return u"L'audio ora esce da "_s + (questo ? u"questo dispositivo"_s : nome) + u"."_s;
}

} // namespace regoleDispositivi

QVariantList RegoleDispositivi::righe(const QVariantList &dispositivi, const QString &idDispositivo,
                                      const QString &nome, const QString &idUscita)
{
    QList<Dispositivo> elenco;
    // Missing keys read as empty text or false, so an entry without "connesso" counts as
    // disconnected.
    for (const QVariant &v : dispositivi) {
        const QVariantMap m = v.toMap();
        Dispositivo d;
        d.id = m.value(u"id"_s).toString();
        d.nome = m.value(u"nome"_s).toString();
        d.piattaforma = m.value(u"piattaforma"_s).toString();
        d.connesso = m.value(u"connesso"_s).toBool();
        d.uscita = m.value(u"uscita"_s).toBool();
        // Anything but a map leaves statoRemoto unset, which the rules read as no state known.
        if (m.value(u"stato"_s).typeId() == QMetaType::QVariantMap)
            d.statoRemoto = m.value(u"stato"_s).toMap();
        elenco.append(d);
    }
    QVariantList r;
    for (const regoleDispositivi::Riga &riga :
         regoleDispositivi::righe(elenco, idDispositivo, nome, statoRemoto::piattaforma(), idUscita))
        r.append(QVariantMap{{u"id"_s, riga.id},
                             {u"nome"_s, riga.nome},
                             {u"etichetta"_s, riga.etichetta},
                             {u"stato"_s, riga.stato},
                             {u"icona"_s, riga.icona},
                             {u"questo"_s, riga.questo},
                             {u"uscita"_s, riga.uscita},
                             {u"suona"_s, riga.suona}});
    return r;
}
