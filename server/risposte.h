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
std::string html(std::string_view testo); // escaped for HTML text and attributes
QString q(const std::string &s);

} // namespace risposte
