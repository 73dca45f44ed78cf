/*
 * Keeps the shell's navigation state and turns user actions into state changes followed by signals
 * for the QML side. Page changes go through mettiPagina and then sostituisciPagine, so the state
 * is already in place when the navigator is told to switch. Search text goes through mettiQuery,
 * and the label and profile methods only pass on answers from sezioni and profilo.
 */
#include "guscio/stato_guscio.h"

#include "guscio/profilo.h"

#include "guscio/sezioni.h"

using namespace Qt::StringLiterals;

namespace {

QVariantList comeQml(const QList<sezioni::Voce> &voci)
{
    QVariantList r;
    for (const sezioni::Voce &v : voci)
        r.append(QVariantMap{{u"icona"_s, v.icona}, {u"etichetta"_s, v.etichetta}});
    return r;
}

} // namespace

int StatoGuscio::scheda() const
{
    return sezioni::schedaDi(_indicePagina);
}

void StatoGuscio::impostaLargo(bool largo)
{
    if (largo == _largo)
        return;
    _largo = largo;
    emit largoCambiato();
}

void StatoGuscio::impostaProfondita(int profondita)
{
    if (profondita == _profondita)
        return;
    _profondita = profondita;
    emit profonditaCambiata();
}

QVariantList StatoGuscio::sezioniQml()
{
    return comeQml(sezioni::tabella());
}

QVariantList StatoGuscio::schedeQml()
{
    return comeQml(sezioni::schede());
}

int StatoGuscio::primaDellaLibreria()
{
    return sezioni::primaDellaLibreria;
}

int StatoGuscio::vociDellaLibreria()
{
    // Counted from the table's end: rows 0 to 10 less the first 3 give 8.
    return int(sezioni::tabella().size()) - sezioni::primaDellaLibreria;
}

QString StatoGuscio::nomeProfilo(const QString &nome)
{
    return profilo::nomeMostrato(nome);
}

QString StatoGuscio::inizialeProfilo(const QString &nome)
{
    return profilo::iniziale(nome);
}

QString StatoGuscio::etichetta(int indicePagina)
{
    return sezioni::etichetta(indicePagina);
}

int StatoGuscio::paginaDiScheda(int scheda)
{
    return sezioni::paginaDiScheda(scheda);
}

void StatoGuscio::_vai(int indice)
{
    // Choosing the current section again does nothing at its root, but with pages stacked on it
    // the stack is still replaced.
    if (indice == _indicePagina && _profondita <= 1)
        return;
    _svuotaRicerca();
    mettiPagina(indice, QString(), false);
    emit sostituisciPagine(indice);
}

void StatoGuscio::_apriPlaylist(const QString &id)
{
    _svuotaRicerca();
    mettiPagina(sezioni::paginaPlaylist, id, false);
    emit sostituisciPagine(sezioni::paginaPlaylist);
}

void StatoGuscio::_cerca(const QString &testo)
{
    // Taken before mettiQuery overwrites it: only the step from empty to non-empty text opens the
    // search page.
    const QString prima = _query;
    mettiQuery(testo);
    // Typing "a" on page 4 stores 4 and opens -2; going on to "ab" changes only the query.
    // Clearing the field on the wide layout then calls _vai(4).
    if (!testo.isEmpty() && prima.isEmpty() && _indicePagina != sezioni::paginaRicerca) {
        _paginaRitorno = std::max(_indicePagina, 0); // an open playlist returns Home
        mettiPagina(sezioni::paginaRicerca, QString(), false);
        emit sostituisciPagine(sezioni::paginaRicerca);
    } else if (testo.isEmpty() && !prima.isEmpty() && _largo) {
        _vai(_paginaRitorno);
    }
}

void StatoGuscio::_scegliRicerca(const QString &testo)
{
    mettiQuery(testo);
}

void StatoGuscio::_svuotaRicerca()
{
    if (!_query.isEmpty())
        mettiQuery(QString());
}

void StatoGuscio::_ricercaTelefono()
{
    mettiPagina(sezioni::paginaRicerca, QString(), true);
    emit sostituisciPagine(sezioni::paginaRicerca);
}

void StatoGuscio::digitaRicerca(const QString &testo)
{
    if (_largo) {
        _cerca(testo);
        return;
    }
    // A search page opened without its own field does not count, so it is replaced by one that has
    // it.
    if (_indicePagina != sezioni::paginaRicerca || !_ricercaConCampo)
        _ricercaTelefono();
    _scegliRicerca(testo);
}

void StatoGuscio::indietro()
{
    if (_profondita > 1)
        emit chiudiPagina();
    else if (_indicePagina != 0)
        _vai(0);
    else
        emit chiudiApplicazione();
}

void StatoGuscio::mettiPagina(int indice, const QString &playlist, bool conCampo)
{
    if (indice == _indicePagina && playlist == _playlistAperta && conCampo == _ricercaConCampo)
        return;
    // All three are set before the one signal they share, so a handler cannot read a mix of old
    // and new.
    _indicePagina = indice;
    _playlistAperta = playlist;
    _ricercaConCampo = conCampo;
    emit paginaCambiata();
}

// The query first: the field's change handler, called back when the field
// follows, then finds the query already equal and does nothing more.
void StatoGuscio::mettiQuery(const QString &testo)
{
    if (testo != _query) {
        _query = testo;
        emit queryCambiata();
    }
    if (testo != _testoCampo) {
        _testoCampo = testo;
        emit testoCampoCambiato();
    }
}
