#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class Brano;
class Lettore;

// What the desktop's media controls see of the player (MPRIS 2): keys,
// sound menus, panel widgets, phones. Every command goes through the player,
// so while another device is the output they command that device.
class Mpris : public QObject
{
    Q_OBJECT

public:
    struct Ganci
    {
        std::function<void()> alza;
        std::function<void()> esci;
        // The cover of a track as a file on this machine; "" while there is none.
        std::function<QString(const Brano &)> fileCopertina;
        std::function<void(const QStringList &percorsi)> apri;
    };

    static constexpr auto servizio = "org.mpris.MediaPlayer2.ondalia";
    static constexpr auto percorso = "/org/mpris/MediaPlayer2";

    Mpris(Lettore &lettore, Ganci ganci, QDBusConnection bus, QObject *parent = nullptr);
    ~Mpris() override;

    bool registrato() const { return _registrato; }

    // The player interface's properties, Position aside (which never
    // signals); the track id as a path.
    QVariantMap proprieta() const;
    QVariantMap metadati() const;
    qlonglong posizione() const;
    // Sends PropertiesChanged with what differs from what was last sent.
    void aggiorna();

    void seekRelativo(qlonglong microsecondi);
    void impostaPosizione(const QDBusObjectPath &brano, qlonglong microsecondi);
    void ferma();
    Lettore &lettore() { return _lettore; }
    const Ganci &ganci() const { return _ganci; }

signals:
    void seeked(qlonglong posizione);

private:
    QString idBrano() const;
    void controllaSalto();
    void azzeraPosizione();

    Lettore &_lettore;
    Ganci _ganci;
    QDBusConnection _bus;
    bool _registrato = false;
    QVariantMap _inviate;
    // Where the position should be by now, to tell a seek from playing on.
    QString _branoPosizione;
    double _ultimaPosizione = 0;
    QElapsedTimer _daUltimaPosizione;
};

// org.mpris.MediaPlayer2
class RadiceMpris : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ vero)
    Q_PROPERTY(bool CanRaise READ vero)
    Q_PROPERTY(bool CanSetFullscreen READ falso)
    Q_PROPERTY(bool Fullscreen READ falso)
    Q_PROPERTY(bool HasTrackList READ falso)
    Q_PROPERTY(QString Identity READ identita)
    Q_PROPERTY(QString DesktopEntry READ voceDesktop)
    Q_PROPERTY(QStringList SupportedUriSchemes READ schemi)
    Q_PROPERTY(QStringList SupportedMimeTypes READ tipi)

public:
    RadiceMpris(Mpris &mpris, QObject *oggetto);

    bool vero() const { return true; }
    bool falso() const { return false; }
    QString identita() const { return QStringLiteral("Ondalia"); }
    QString voceDesktop() const { return QStringLiteral("ondalia"); }
    QStringList schemi() const { return {QStringLiteral("file")}; }
    static QStringList tipi();

public slots:
    void Raise();
    void Quit();

private:
    Mpris &_mpris;
};

// org.mpris.MediaPlayer2.Player
class GiocatoreMpris : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ statoRiproduzione)
    Q_PROPERTY(double Rate READ uno WRITE impostaVelocita)
    Q_PROPERTY(double MinimumRate READ uno)
    Q_PROPERTY(double MaximumRate READ uno)
    Q_PROPERTY(QVariantMap Metadata READ metadati)
    Q_PROPERTY(double Volume READ volume WRITE impostaVolume)
    Q_PROPERTY(qlonglong Position READ posizione)
    Q_PROPERTY(bool CanGoNext READ puoAvanti)
    Q_PROPERTY(bool CanGoPrevious READ puoIndietro)
    Q_PROPERTY(bool CanPlay READ puoSuonare)
    Q_PROPERTY(bool CanPause READ puoSuonare)
    Q_PROPERTY(bool CanSeek READ puoCercare)
    Q_PROPERTY(bool CanControl READ vero)

public:
    GiocatoreMpris(Mpris &mpris, QObject *oggetto);

    QString statoRiproduzione() const { return leggi(u"PlaybackStatus").toString(); }
    double uno() const { return 1.0; }
    void impostaVelocita(double) {} // one speed only
    QVariantMap metadati() const { return _mpris.metadati(); }
    double volume() const { return leggi(u"Volume").toDouble(); }
    void impostaVolume(double volume);
    qlonglong posizione() const { return _mpris.posizione(); }
    bool puoAvanti() const { return leggi(u"CanGoNext").toBool(); }
    bool puoIndietro() const { return leggi(u"CanGoPrevious").toBool(); }
    bool puoSuonare() const { return leggi(u"CanPlay").toBool(); }
    bool puoCercare() const { return leggi(u"CanSeek").toBool(); }
    bool vero() const { return true; }

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath &TrackId, qlonglong Position);
    void OpenUri(const QString &Uri);

signals:
    void Seeked(qlonglong Position);

private:
    QVariant leggi(QStringView nome) const { return _mpris.proprieta().value(nome.toString()); }

    Mpris &_mpris;
};
