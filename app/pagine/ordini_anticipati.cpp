#include "pagine/ordini_anticipati.h"

#include "pagine/elenco.h"
#include "stato/stato.h"

OrdiniAnticipati::OrdiniAnticipati(Stato &stato, std::chrono::milliseconds attesa, QObject *parent)
    : QObject(parent)
    , _stato(stato)
{
    // After the first frames of the new library, not before them.
    _attesa.setSingleShot(true);
    _attesa.setInterval(attesa);
    connect(&_attesa, &QTimer::timeout, this, &OrdiniAnticipati::prepara);
    connect(&_stato, &Stato::cambiato, this, &OrdiniAnticipati::allaModifica);
    allaModifica();
}

void OrdiniAnticipati::allaModifica()
{
    const Libreria *libreria = _stato.libreria().get();
    if (libreria == _ultima)
        return;
    _ultima = libreria;
    if (libreria)
        _attesa.start();
    else
        _attesa.stop();
}

void OrdiniAnticipati::prepara()
{
    // Kept with the library: a later page takes it from there.
    if (const auto libreria = _stato.libreria())
        elenco::braniPerTitolo(*libreria);
}
