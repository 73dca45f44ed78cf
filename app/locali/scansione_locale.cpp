#include "locali/scansione_locale.h"

#include "locali/indice_locale.h"
#include "locali/lettura_cartelle.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

std::optional<QByteArray> leggiFile(const QString &percorso)
{
    QFile f(percorso);
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error((percorso + u": "_s + f.errorString()).toStdString());
    return f.readAll();
}

void scriviFile(const QString &percorso, const QByteArray &testo)
{
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size() || !f.commit())
        throw std::runtime_error((percorso + u": "_s + f.errorString()).toStdString());
}

void stampa(qsizetype voci, qint64 millisecondi, const QStringList &cartelle)
{
    const QString riga = u"locali: "_s + QString::number(voci) + u" file in "_s + QString::number(millisecondi)
                         + u" ms da ["_s + cartelle.join(u", "_s) + u"]\n"_s;
    std::fputs(riga.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

EsitoScansione scansioneLocale(const RichiestaScansione &richiesta)
{
    EsitoScansione esito;
    try {
        const std::optional<QByteArray> vecchio = leggiFile(richiesta.fileIndice);
        const IndiceLocale precedente = vecchio ? indiceLocale::leggi(*vecchio) : IndiceLocale();

        QElapsedTimer tempo;
        tempo.start();
        const EsitoLettura lettura = leggiCartelle(richiesta.cartelle, precedente, richiesta.cartellaCopertine);
        esito.lettureTag = lettura.lettureTag;
        stampa(lettura.indice.size(), tempo.elapsed(), richiesta.cartelle);

        // An unchanged index keeps the text it was read from.
        const bool invariato = vecchio && lettura.indice == precedente;
        esito.testoIndice = invariato ? *vecchio : indiceLocale::testo(lettura.indice);
        if (esito.testoIndice != richiesta.testoBrani)
            esito.brani = indiceLocale::brani(lettura.indice);
        if (!invariato)
            scriviFile(richiesta.fileIndice, esito.testoIndice);
    } catch (const std::exception &e) {
        esito.errore = QString::fromUtf8(e.what());
        esito.brani.reset();
    }
    return esito;
}

std::optional<IndiceCaricato> caricaIndiceLocale(const QString &fileIndice)
{
    try {
        const std::optional<QByteArray> testo = leggiFile(fileIndice);
        if (!testo)
            return std::nullopt;
        return IndiceCaricato{*testo, indiceLocale::brani(indiceLocale::leggi(*testo))};
    } catch (const std::exception &) {
        return std::nullopt;
    }
}
