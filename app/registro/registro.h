#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

// The player's diary: the last 500 lines, repeats folded, secrets masked,
// written to "registro-lettore.txt" at most every two seconds.
class Registro : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype limite = 500;
    static constexpr auto nomeFile = "registro-lettore.txt";

    // `cartellaApp` finds the app data folder (none: the log stays in memory).
    explicit Registro(std::function<std::optional<QString>()> cartellaApp,
                      std::chrono::milliseconds ritardoScrittura = std::chrono::seconds(2), QObject *parent = nullptr);

    void scrivi(const QString &testo);
    void salva(); // writes now
    QString testo(); // the whole log, lines joined by line feeds

    static QString pulisciSegreti(QString testo);
    static QString orario(const QDateTime &quando);

private:
    void carica();

    std::function<std::optional<QString>()> _cartellaApp;
    std::deque<QString> _righe;
    std::optional<QString> _ultimo;
    int _ripetizioni = 0;
    std::optional<QString> _file;
    bool _caricato = false;
    QTimer _scrittura;
};

// The process's log and its shortcuts.
Registro &registro();
void annota(const QString &testo);
QString testoRegistro();
