#include "banco_lettore.h"

#include "attese.h"
#include "libreria_di_prova.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace prova {

QString musicaDelLettore()
{
    static QTemporaryDir cartella;
    static bool fatta = false;
    if (!fatta) {
        const struct
        {
            const char16_t *titolo;
            double secondi, hz;
        } toni[] = {{u"Uno", 1.0, 440}, {u"Due", 0.7, 550}, {u"Tre", 1.3, 660}, {u"Quattro", 6, 330},
                    {u"Cinque", 6, 392}, {u"Sei", 6, 494}, {u"Sette", 6, 587}};
        int n = 0;
        for (const auto &t : toni) {
            ++n;
            const QString titolo = QString::fromUtf16(t.titolo);
            if (!creaTono(cartella.filePath(u"%1 %2.flac"_s.arg(n, 2, 10, QChar(u'0')).arg(titolo)), t.secondi, t.hz, -12,
                          titolo, u"Toni"_s, u"Prove"_s, n))
                qFatal("ffmpeg non ha creato i toni");
        }
        fatta = true;
    }
    return cartella.path();
}

TempiLettore tempiBrevi()
{
    TempiLettore t;
    t.attesaRiposo = std::chrono::milliseconds(50);
    return t;
}

Banco::Banco(TempiLettore tempi)
    : server([] {
        ServerDiProva::Opzioni o;
        o.musica = musicaDelLettore();
        return o;
    }())
    , api(std::make_shared<Api>(server.token(), server.url()))
    , brani(aspetta(api->brani()))
{
    std::sort(brani.begin(), brani.end(), [](const BranoRef &a, const BranoRef &b) { return a->traccia < b->traccia; });
    const QList<std::pair<QString, QString>> opzioni{{u"ao"_s, u"null"_s}};
    lettore = std::make_unique<Lettore>(
        [this, opzioni] {
            auto m = std::make_unique<MotoreMpv>(opzioni);
            motore = m.get();
            return m;
        },
        tempi);
    aspetta(lettore->collega(api));
    lettore->impostaVolume(1.0);
}

QStringList Banco::indirizzi() const
{
    QStringList r;
    for (const BranoRef &b : lettore->coda())
        r << api->flusso(b->id);
    return r;
}

bool Banco::allineato()
{
    return aspettaFinche([&] { return lettore->playlistMpv() == indirizzi(); }, std::chrono::seconds(5));
}

} // namespace prova
