#pragma once

#include "api/sso.h"

#include <QFile>
#include <QObject>
#include <QProcessEnvironment>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Aggiunte;
class GanciGuscio;
class Lettore;
class QQuickWindow;
class Stato;

// Every wait of the self-test run; tests shorten them.
struct TempiProva
{
    using ms = std::chrono::milliseconds;
    ms controllo{500}; // between two looks at whether the app is ready
    int tentativi = 60;
    ms dopoPronta{3000};
    ms sezione{2500};
    ms impostazioni{1200};
    ms dopoChiusura{600};
    ms inAscolto{1500};
    ms partenza{3000}; // after starting an album
    ms coda{1500};     // for the engine to follow a queue edit
    ms notte{1200};
    ms indietro{800};
    ms dopoOk{1500};
    ms dopoFreccia{450};
    ms fintoAggiornamento{600};
    ms primaFoto{300};
    ms fotogramma{2000}; // at most, for the next frame before a picture
    ms caricamento{120000}; // at most, for an upload
    ms ricercaOnline{4000}; // for the online search to answer
};

// The update service as the run uses it. Until it exists these are empty
// and the steps "aggiorna" and "finto-aggiornamento" do nothing.
struct AggiornamentiProva
{
    std::function<QString()> versioneAttuale;
    std::function<QCoro::Task<std::optional<QString>>()> controlla; // the version found
    std::function<QCoro::Task<>()> installa;
    std::function<QString()> messaggio;
    std::function<void()> finto; // pretend 9.9.9 came out, with no page
};

struct ServiziProva
{
    QQuickWindow &finestra;
    Stato &stato;
    Lettore &lettore;
    GanciGuscio &ganci;
    Sso sso;
    // The process's trace slot: the run points it at its report.
    std::function<void(const QString &)> &traccia;
    AggiornamentiProva aggiornamenti;
    std::function<void()> apriNotte; // the television's night screen; empty until it exists
    Aggiunte *aggiunte = nullptr;    // adding songs; none: "aggiungi" does nothing
};

// The self-test run: waits for the library and the shell, walks the steps,
// writes "prova.log" and the screenshots into `cartella`.
class Prova : public QObject
{
    Q_OBJECT

public:
    Prova(ServiziProva servizi, QString cartella, QStringList passi, QString fileDoppione = {},
          TempiProva tempi = {}, QObject *parent = nullptr);

    // The files the step "aggiungi" answers the file picker with.
    QStringList canzoni;
    ~Prova() override;

    QCoro::Task<> esegui();

signals:
    void finita();
    void fotogrammaMostrato(); // the window's frameSwapped, heard while this lives

private:
    QCoro::Task<> passo(QString nome);
    QCoro::Task<> attendi(std::chrono::milliseconds durata);
    QCoro::Task<> scatta(QString nome);
    void chiudiDialogo(); // the dialog or panel on top
    QCoro::Task<> fotografaPannello(QString foto);
    QCoro::Task<> qualcosaSuona();
    QCoro::Task<> modificaCoda(bool sposta);
    QCoro::Task<> accessoSbagliato();
    QCoro::Task<> aggiorna();
    QCoro::Task<> doppione();
    QCoro::Task<> aggiungi();
    QCoro::Task<> cercaCanzone(QString testo);
    QCoro::Task<> svuota();
    QCoro::Task<> attendiFinche(std::function<bool()> condizione);
    void tasto(int tasto);
    void scrivi(const QString &riga);
    void tracciaQui(); // the trace slot writes into the report
    void scriviCoda(const QString &quando);

    ServiziProva _s;
    QString _cartella;
    QStringList _passi;
    QString _fileDoppione;
    TempiProva _tempi;
    QFile _registro;
    int _ricerche = 0;
};

// Starts the run when "ONDALIA_PROVA" names a folder (else none); with
// "ONDALIA_PROVA_ESCI" = "1" the program then ends with code 0.
std::unique_ptr<Prova> avviaProva(ServiziProva servizi, const QProcessEnvironment &ambiente);
