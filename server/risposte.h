#pragma once

#include <httplib.h>

#include <QJsonObject>
#include <QJsonValue>

#include <optional>
#include <string>
#include <string_view>

namespace risposte {

void json(httplib::Response &res, int stato, const QJsonValue &corpo);
void errore(httplib::Response &res, int stato, const std::string &messaggio);
// The request body as a JSON object; on anything else answers 400 itself.
std::optional<QJsonObject> oggetto(const httplib::Request &req, httplib::Response &res);
std::optional<QJsonObject> oggetto(const std::string &corpo, httplib::Response &res);
// The body, read to its end even past `massimo` so the client still hears
// the 413 instead of a broken connection; on failure answers itself.
std::optional<std::string> corpoFinoA(httplib::Response &res, const httplib::ContentReader &lettore, std::size_t massimo);
std::string html(std::string_view testo); // escaped for HTML text and attributes
QString q(const std::string &s);

} // namespace risposte
