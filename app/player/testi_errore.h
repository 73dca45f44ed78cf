#pragma once

#include <QString>

// What the user reads about engine errors and stopped recoveries.
QString erroreLeggibile(const QString &testo);
QString messaggioRaffica(const QString &titolo, const QString &errore);
bool eRete(const QString &testoMinuscolo);
bool eUscitaAudio(const QString &testoMinuscolo);

// A queue that could not be opened.
QString messaggioAperturaFallita();
