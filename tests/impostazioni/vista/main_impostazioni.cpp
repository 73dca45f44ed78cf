// The settings panel through the real QML against the real program: the
// state store signed in to ondalia-server, the player on libmpv's null
// output, the offline archive and the local files. `riavvia` reads the
// settings back the way the next start would.
#include "applicazione.h"
#include "locali/locali.h"
#include "moduli/moduli.h"
#include "player/segui_preferenze.h"
#include "segreti/archivio_ripiego.h"

#include "attese.h"
#include "rilasci_di_prova.h"
#include "file_audio_di_prova.h"
#include "preparazione_vista.h"
#include "server_di_prova.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QVariantMap valori(const Aspetto &aspetto, const RiduciTrasparenza &trasparenza, const Stato &stato,
                   const Lettore &lettore)
{
    const ImpostazioniLocali locali = moduli::impostazioniLocali(stato, QProcessEnvironment());
    return {
        {u"tema"_s, aspetto.tema()},
        {u"accento"_s, aspetto.accento() ? aspetto.accento()->name() : QString()},
        {u"scala"_s, aspetto.scala()},
        {u"riduciTrasparenza"_s, trasparenza.attivo()},
        {u"qualita"_s, lettore.qualita.value_or(-1)},
        {u"livellamento"_s, lettore.livellamento},
        {u"bassi"_s, lettore.bassi},
        {u"aria"_s, lettore.aria},
        {u"spazialita"_s, lettore.spazialita},
        {u"esclusivo"_s, lettore.esclusivo},
        {u"finestra"_s, moduli::finestraAttiva(stato)},
        {u"locali"_s, locali.attivo},
        {u"cartelle"_s, locali.cartelle},
        {u"avvisi"_s, moduli::valore(stato, preferenze::aggiornamentiAvvisi)},
    };
}

} // namespace

class Banco : public QObject
{
    Q_OBJECT

public:
    Banco(Applicazione &app, prova::ServerDiProva &server, QString fileImpostazioni)
        : _app(app)
        , _server(server)
        , _fileImpostazioni(std::move(fileImpostazioni))
    {
    }

    // What the services that own the settings hold now.
    Q_INVOKABLE QVariantMap adesso() const
    {
        return valori(_app.aspetto(), _app.riduciTrasparenza(), _app.stato(), _app.lettore());
    }

    // The same after another start: a fresh state store and player on the same store.
    Q_INVOKABLE QVariantMap riavvia() const
    {
        ArchivioRipiego archivio(_fileImpostazioni, ArchivioRipiego::chiaviSegreteDelProgramma());
        Aspetto aspetto;
        RiduciTrasparenza trasparenza;
        Stato stato(archivio, aspetto, trasparenza);
        prova::aspetta(stato.caricaImpostazioni());
        Lettore lettore{[] { return std::unique_ptr<Motore>(); }};
        seguiPreferenze(stato, lettore);
        return valori(aspetto, trasparenza, stato, lettore);
    }

    Q_INVOKABLE QString nuovaCartella(const QString &nome)
    {
        QDir(_cartelle.path()).mkpath(nome);
        return _cartelle.filePath(nome);
    }
    Q_INVOKABLE QStringList cartelleDiSerie() const { return _app.locali().cartelleDiSerie(); }
    Q_INVOKABLE bool scaricaIlPrimo()
    {
        const BranoRef brano = _app.stato().libreria()->brani.value(0);
        _app.archivio().scarica({brano});
        return prova::aspettaFinche([&] { return _app.archivio().scaricato(brano->id); }, std::chrono::seconds(20));
    }
    Q_INVOKABLE int scaricati() const { return _app.archivio().numero(); }
    Q_INVOKABLE int scaricatiOInArrivo() const { return _app.archivio().numero() + _app.archivio().inArrivo(); }
    // Nothing downloaded, nor on its way.
    Q_INVOKABLE bool svuotaArchivio()
    {
        const bool finiti = prova::aspettaFinche([this] { return _app.archivio().inArrivo() == 0; }, std::chrono::seconds(20));
        _app.archivio().svuota();
        return finiti && _app.archivio().numero() == 0;
    }
    // The library playing from its first track; true once it sounds.
    Q_INVOKABLE bool suona()
    {
        _app.lettore().riproduci(_app.stato().libreria()->brani);
        return prova::aspettaFinche([this] { return _app.lettore().staSuonando(); }, std::chrono::seconds(10));
    }
    // How many tracks after the current one the window keeps downloaded.
    Q_INVOKABLE int prossimi() const
    {
        return int(std::min<qsizetype>(Archivio::finestra, _app.lettore().coda().size() - _app.lettore().indice() - 1));
    }
    Q_INVOKABLE void ferma() { prova::aspetta(_app.lettore().svuota()); }
    Q_INVOKABLE void guasto(const QVariantMap &g) { _server.guasto(QJsonObject::fromVariantMap(g)); }
    Q_INVOKABLE void togliGuasti() { _server.togliGuasti(); }

    // For the pictures: a stored account whose picture is one of the server's covers.
    Q_INVOKABLE void conservaAccountConFoto()
    {
        AccountOrbila a;
        a.username = u"mia"_s;
        a.displayName = u"Mia Rossi"_s;
        a.email = u"mia@prova.local"_s;
        for (const BranoRef &b : _app.stato().libreria()->brani)
            if (b->copertina) {
                a.avatarUrl = *b->copertina;
                break;
            }
        prova::aspetta(_app.sessione().salvaAccount(a));
    }
    // A folder of `quanti` small tagged files, slow enough to read that the
    // panel shows the scan.
    Q_INVOKABLE QString cartellaConFile(const QString &nome, int quanti)
    {
        const QString cartella = nuovaCartella(nome);
        for (int i = 0; i < quanti; ++i) {
            prova::TagDiProva tag;
            tag.titolo = u"Brano %1"_s.arg(i);
            tag.artista = u"Gruppo"_s;
            tag.album = u"Disco"_s;
            if (!prova::creaFileAudio(QDir(cartella).filePath(u"%1.mp3"_s.arg(i)), tag))
                qFatal("file locale non creato");
        }
        return cartella;
    }
    Q_INVOKABLE static QString cartellaFoto() { return qEnvironmentVariable("ONDALIA_FOTO"); }
    // A release signed by a key the program does not trust: offered, never installed.
    Q_INVOKABLE void pubblica(const QString &versione, int byte)
    {
        const QString installatore = prova::scriviInstallatore(_cartelle.filePath(u"setup"_s), _cartelle.filePath(u"avviato"_s), byte);
        prova::pubblicaRilascio(_server.rilasci(), versione, installatore,
                                prova::creaChiaveRilascio(_cartelle.filePath(u"chiave-"_s + versione)));
    }
    Q_INVOKABLE bool avviato() const { return QFile::exists(_cartelle.filePath(u"avviato"_s)); }

private:
    Applicazione &_app;
    prova::ServerDiProva &_server;
    QString _fileImpostazioni;
    QTemporaryDir _cartelle;
};

class Preparazione : public PreparazioneVista
{
    prova::ServerDiProva::Opzioni opzioniServer() override
    {
        prova::ServerDiProva::Opzioni o;
        o.rilasci = cartella().filePath(u"rilasci"_s);
        return o;
    }
    std::unique_ptr<QObject> creaBanco(Applicazione &app, prova::ServerDiProva &server) override
    {
        return std::make_unique<Banco>(app, server, cartella().filePath(u"impostazioni.json"_s));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(impostazioni, Preparazione)

#include "main_impostazioni.moc"
