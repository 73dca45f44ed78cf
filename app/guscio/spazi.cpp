#include "guscio/spazi.h"

#include <QQuickItem>

namespace {

// Tells every reader that a source appeared or went, since it may be the
// reader's nearest one. Sources are few (one per shell).
class Annunci : public QObject
{
    Q_OBJECT
signals:
    void fontiCambiate();
};

Annunci &annunci()
{
    static Annunci a;
    return a;
}

QObject *genitore(QObject *o)
{
    if (auto *item = qobject_cast<QQuickItem *>(o))
        return item->parentItem() ? item->parentItem() : item->parent();
    return o->parent();
}

} // namespace

Spazi::Spazi(QObject *proprietario)
    : QObject(proprietario)
    , _proprietario(proprietario)
{
    connect(&annunci(), &Annunci::fontiCambiate, this, &Spazi::risolvi);
    risolvi();
}

void Spazi::impostaFonte(DisposizioneGuscio *fonte)
{
    if (fonte == _fonte)
        return;
    _fonte = fonte;
    emit fonteCambiata();
    if (fonte)
        connect(fonte, &QObject::destroyed, &annunci(), &Annunci::fontiCambiate);
    emit annunci().fontiCambiate();
}

// Any item of the chain up to the source may move: each is watched.
void Spazi::risolvi()
{
    for (const QMetaObject::Connection &c : std::as_const(_catena))
        disconnect(c);
    _catena.clear();
    DisposizioneGuscio *trovata = _fonte;
    for (QObject *o = _proprietario; !trovata && o; o = genitore(o)) {
        if (o != _proprietario)
            if (auto *a = o->findChild<Spazi *>(QString(), Qt::FindDirectChildrenOnly))
                trovata = a->_fonte;
        if (auto *item = qobject_cast<QQuickItem *>(o); item && !trovata)
            _catena << connect(item, &QQuickItem::parentChanged, this, &Spazi::risolvi);
    }
    if (trovata != _seguita) {
        if (_seguita)
            disconnect(_seguita, nullptr, this, nullptr);
        _seguita = trovata;
        if (trovata)
            connect(trovata, &DisposizioneGuscio::spaziCambiati, this, &Spazi::aggiorna);
    }
    aggiorna();
}

void Spazi::aggiorna()
{
    const disposizione::Spazi nuovi = _seguita ? _seguita->calcolo().spazi : disposizione::Spazi{};
    if (nuovi == _valori)
        return;
    _valori = nuovi;
    emit cambiati();
}

#include "spazi.moc"
