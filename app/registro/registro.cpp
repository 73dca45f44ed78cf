/*
 * Keeps a bounded log in memory and mirrors it to a file. Each message is masked, flattened to one
 * line, stamped with the local time and then appended, or folded into the last line when it
 * repeats it. The old file is read once, when the log is first written to, saved or asked for, and
 * its lines go in front of those already collected. A single-shot timer then rewrites the whole
 * file, so a burst of messages costs one write.
 */
#include "registro/registro.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

Registro::Registro(std::function<std::optional<QString>()> cartellaApp, std::chrono::milliseconds ritardoScrittura,
                   QObject *parent)
    : QObject(parent)
    , _cartellaApp(std::move(cartellaApp))
{
    _scrittura.setSingleShot(true);
    _scrittura.setInterval(ritardoScrittura);
    connect(&_scrittura, &QTimer::timeout, this, &Registro::salva);
}

QString Registro::pulisciSegreti(QString testo)
{
    // Turns "?token=abc&x=1" into "?token=***&x=1": the group keeps the name, and the value ends
    // at &, white space, # or a quote.
    static const QRegularExpression parametro(uR"(([?&;](?:t|token|access_token)=)[^&\s#"']*)"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bearer(uR"((bearer\s+)[A-Za-z0-9\-._~+/]+=*)"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression jwt(uR"(eyJ[A-Za-z0-9_\-]+\.[A-Za-z0-9_\-]+\.[A-Za-z0-9_\-]*)"_s);
    testo.replace(parametro, u"\\1***"_s);
    testo.replace(bearer, u"\\1***"_s);
    testo.replace(jwt, u"***"_s);
    return testo;
}

QString Registro::orario(const QDateTime &quando)
{
    const QDateTime l = quando.toLocalTime();
    return QString::number(l.date().year()) + l.toString(u"-MM-dd HH:mm:ss.zzz"_s);
}

void Registro::scrivi(const QString &testo)
{
    static const QRegularExpression aCapo(u"[\r\n]+"_s);
    // Masking comes before the line breaks are replaced: a break between "bearer" and its token
    // matches as white space, while " | " would stop the pattern.
    const QString pulito = pulisciSegreti(testo).replace(aCapo, u" | "_s).trimmed();
    if (pulito.isEmpty())
        return;
    const QString ora = orario(QDateTime::currentDateTime());
    // The remembered text has neither time nor count, so it compares equal. The first repeat sets
    // the counter to 1 and shows (x2), with the newer time.
    if (_ultimo == pulito && !_righe.empty()) {
        ++_ripetizioni;
        _righe.pop_back();
        // Concatenated, not formatted: the message may hold "%2" of its own.
        _righe.push_back(ora + u"  "_s + pulito + u"  (x"_s + QString::number(_ripetizioni + 1) + u')');
    } else {
        _ultimo = pulito;
        _ripetizioni = 0;
        _righe.push_back(ora + u"  "_s + pulito);
        while (qsizetype(_righe.size()) > limite)
            _righe.pop_front();
    }
    carica();
    // A running timer is not restarted, or steady messages would keep putting the write off.
    if (!_scrittura.isActive())
        _scrittura.start();
}

void Registro::carica()
{
    if (_caricato)
        return;
    // Set before the attempt, so a missing folder or an unreadable file is not tried again.
    _caricato = true;
    const auto cartella = _cartellaApp();
    if (!cartella)
        return;
    _file = QDir(*cartella).filePath(QString::fromLatin1(nomeFile));
    QFile f(*_file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    std::deque<QString> unite;
    for (const QByteArray &riga : f.readAll().split('\n')) {
        const QString r = QString::fromUtf8(riga).remove(u'\r');
        if (!r.trimmed().isEmpty())
            unite.push_back(r);
    }
    unite.insert(unite.end(), _righe.begin(), _righe.end());
    while (qsizetype(unite.size()) > limite)
        unite.pop_front();
    _righe = std::move(unite);
}

void Registro::salva()
{
    _scrittura.stop();
    carica();
    if (!_file)
        return;
    QString contenuto;
    for (const QString &r : _righe)
        contenuto += r + u'\n';
    QDir().mkpath(QFileInfo(*_file).path());
    // QSaveFile replaces the old file only on commit; when opening or writing fails, the old
    // contents stay.
    QSaveFile f(*_file);
    if (f.open(QIODevice::WriteOnly) && f.write(contenuto.toUtf8()) >= 0)
        f.commit(); // a failure is retried at the next write
}

QString Registro::testo()
{
    carica();
    QStringList righe(_righe.begin(), _righe.end());
    return righe.join(u'\n');
}

Registro &registro()
{
    static Registro r([]() -> std::optional<QString> {
        // Looked up at the first load, not at construction. Qt builds this path from the
        // application's name, which must be set by then.
        const QString cartella = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        return cartella.isEmpty() ? std::nullopt : std::optional<QString>(cartella);
    });
    return r;
}

void annota(const QString &testo)
{
    registro().scrivi(testo);
}

QString testoRegistro()
{
    return registro().testo();
}
