/*
 * Makes small audio files for tests and edits their tags and times. modelloAudio encodes a sine
 * tone with ffmpeg once per extension and length and keeps the result; creaFileAudio copies that
 * model, writes the text tags through TagLib's property map, then embeds the cover with the call
 * its container needs. The remaining functions alter a file already on disk. Failures to copy,
 * open or save come back as false, while a failed ffmpeg run ends the process.
 */
#include "file_audio_di_prova.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace prova {

namespace {

TagLib::String t(const QString &s)
{
    // The encoding is named because TagLib reads a std::string as Latin-1 by default, which would
    // garble accented letters.
    return TagLib::String(s.toStdString(), TagLib::String::UTF8);
}

TagLib::ByteVector bv(const QByteArray &b)
{
    return TagLib::ByteVector(b.constData(), unsigned(b.size()));
}

QStringList codificatore(const QString &estensione)
{
    if (estensione == u"mp3")
        return {u"-c:a"_s, u"libmp3lame"_s, u"-b:a"_s, u"64k"_s};
    if (estensione == u"ogg")
        return {u"-c:a"_s, u"libvorbis"_s};
    if (estensione == u"m4a")
        return {u"-c:a"_s, u"aac"_s, u"-b:a"_s, u"64k"_s};
    if (estensione == u"opus")
        return {u"-c:a"_s, u"libopus"_s};
    // flac, wav and aac get no options: ffmpeg picks the encoder from the output file's extension.
    return {};
}

TagLib::ID3v2::AttachedPictureFrame *apic(const TagDiProva &tag)
{
    // Not deleted here: the tag it is added to takes ownership of the frame.
    auto *f = new TagLib::ID3v2::AttachedPictureFrame;
    f->setMimeType(t(tag.tipoCopertina));
    f->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    f->setPicture(bv(tag.copertina));
    return f;
}

TagLib::FLAC::Picture *immagineFlac(const TagDiProva &tag)
{
    auto *p = new TagLib::FLAC::Picture;
    p->setMimeType(t(tag.tipoCopertina));
    p->setType(TagLib::FLAC::Picture::FrontCover);
    p->setData(bv(tag.copertina));
    return p;
}

void aggiungiCopertina(TagLib::File *file, const TagDiProva &tag)
{
    // The file's real TagLib type picks the branch, since containers differ in how they store
    // pictures. Passing true gives an MP3 without an ID3v2 tag a new one, where the call would
    // otherwise return null.
    if (auto *f = dynamic_cast<TagLib::MPEG::File *>(file))
        f->ID3v2Tag(true)->addFrame(apic(tag));
    else if (auto *f = dynamic_cast<TagLib::RIFF::WAV::File *>(file))
        f->ID3v2Tag()->addFrame(apic(tag));
    else if (auto *f = dynamic_cast<TagLib::FLAC::File *>(file))
        f->addPicture(immagineFlac(tag));
    else if (auto *f = dynamic_cast<TagLib::MP4::File *>(file)) {
        const auto formato =
            tag.tipoCopertina.contains(u"png") ? TagLib::MP4::CoverArt::PNG : TagLib::MP4::CoverArt::JPEG;
        TagLib::MP4::CoverArtList immagini;
        immagini.append(TagLib::MP4::CoverArt(formato, bv(tag.copertina)));
        f->tag()->setItem("covr", immagini);
    } else if (auto *c = dynamic_cast<TagLib::Ogg::XiphComment *>(file->tag()))
        c->addPicture(immagineFlac(tag));
}

} // namespace

QString modelloAudio(const QString &estensione, double secondi)
{
    // Static, so the folder and its models last until the process exits, when QTemporaryDir
    // removes them.
    static std::unique_ptr<QTemporaryDir> cartella;
    static QHash<QString, QString> fatti;
    if (!cartella)
        cartella = std::make_unique<QTemporaryDir>();
    // The length is part of the key, so models of different lengths don't share a file: mp3 at 1.5
    // s is modello.mp3, at 3 s modello-3.mp3.
    const QString nome = secondi == 1.5 ? u"modello."_s + estensione
                                        : u"modello-%1."_s.arg(secondi) + estensione;
    if (const auto it = fatti.constFind(nome); it != fatti.cend())
        return *it;
    const QString file = cartella->filePath(nome);
    const QStringList argomenti = QStringList{u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s, u"-f"_s, u"lavfi"_s,
                                              u"-i"_s, u"sine=frequency=440:sample_rate=44100:duration=%1"_s.arg(secondi),
                                              u"-map_metadata"_s, u"-1"_s}
                                  + codificatore(estensione) + QStringList{file};
    if (QProcess::execute(u"ffmpeg"_s, argomenti) != 0)
        qFatal("ffmpeg non ha creato il modello %s", qPrintable(estensione));
    fatti.insert(nome, file);
    return file;
}

bool creaFileAudio(const QString &file, const TagDiProva &tag)
{
    QDir().mkpath(QFileInfo(file).path());
    // QFile::copy doesn't overwrite, so an existing target gives false and stays as it was.
    if (!QFile::copy(modelloAudio(QFileInfo(file).suffix().toLower(), tag.secondi), file))
        return false;
    TagLib::FileRef f(QFile::encodeName(file).constData());
    if (f.isNull())
        return false;
    TagLib::PropertyMap p;
    // An empty value leaves its property out altogether instead of writing an empty tag; the
    // numbers below are left out at 0.
    const auto metti = [&](const char *chiave, const QString &valore) {
        if (!valore.isEmpty())
            p.replace(chiave, TagLib::StringList(t(valore)));
    };
    metti("TITLE", tag.titolo);
    metti("ARTIST", tag.artista);
    metti("ALBUM", tag.album);
    metti("ALBUMARTIST", tag.artistaAlbum);
    if (tag.anno > 0)
        metti("DATE", QString::number(tag.anno));
    if (tag.traccia > 0)
        metti("TRACKNUMBER", QString::number(tag.traccia));
    if (tag.disco > 0)
        metti("DISCNUMBER", QString::number(tag.disco));
    if (!tag.generi.isEmpty()) {
        TagLib::StringList generi;
        for (const QString &g : tag.generi)
            generi.append(t(g));
        p.replace("GENRE", generi);
    }
    f.file()->setProperties(p);
    if (!tag.copertina.isEmpty())
        aggiungiCopertina(f.file(), tag);
    return f.save();
}

} // namespace prova

namespace prova {

bool scriviProprieta(const QString &file, const QMap<QString, QString> &proprieta)
{
    TagLib::FileRef f(QFile::encodeName(file).constData());
    if (f.isNull())
        return false;
    // Starting from the present properties keeps those not named in proprieta, because
    // setProperties replaces the whole set.
    TagLib::PropertyMap p = f.file()->properties();
    for (auto it = proprieta.cbegin(); it != proprieta.cend(); ++it)
        p.replace(t(it.key()), TagLib::StringList(t(it.value())));
    f.file()->setProperties(p);
    return f.save();
}

} // namespace prova

namespace prova {

bool tocca(const QString &file, int secondi)
{
    QFile f(file);
    // ReadWrite doesn't truncate, so the audio stays intact while the time is set on the open
    // file.
    return f.open(QIODevice::ReadWrite)
           && f.setFileTime(QFileInfo(file).lastModified().addSecs(secondi), QFileDevice::FileModificationTime);
}

bool scriviTitoloUtf16(const QString &mp3, const std::u16string &unita)
{
    TagLib::MPEG::File f(QFile::encodeName(mp3).constData());
    if (!f.isValid())
        return false;
    TagLib::ID3v2::Tag *tag = f.ID3v2Tag(true);
    tag->removeFrames("TIT2");
    auto *titolo = new TagLib::ID3v2::TextIdentificationFrame("TIT2", TagLib::String::UTF16);
    // Each UTF-16 unit becomes one wide character without being checked or paired, so a lone
    // 0xD800 reaches the frame as it is.
    titolo->setText(TagLib::String(std::wstring(unita.begin(), unita.end())));
    tag->addFrame(titolo);
    return f.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4);
}

} // namespace prova
