/*
 * Serves registration of an e-mail address over HTTP. A POST with op=reg reaches Register, which
 * checks the address and hands it to the account store; a GET touches no storage and answers with
 * a hint or a 400. RegisterAccountRoutes opens the store first and installs the handlers only when
 * that worked.
 */
#include <httplib.h>

#include <iostream>
#include <memory>

#include "AccountStore.h"
#include "EmailRule.h"
#include "Routes.h"
#include "ServerOptions.h"

namespace skyserver {
namespace {

constexpr const char* kAccountPath = "/quorvane/base/zentrauser.php";

void Answer(httplib::Response& res, int status, const char* text) {
  res.status = status;
  res.set_content(text, "text/plain");
}

void Register(AccountStore& store, const httplib::Request& req, httplib::Response& res) {
  // The form field is the address; the query's copy is only a fallback for
  // clients that send no form.
  std::string email = req.has_param("email") ? req.get_param_value("email") : std::string();
  if (req.is_multipart_form_data()) {
    Answer(res, 400, "form expected");
    return;
  }
  // The two cheap tests spare the pattern match: 254 bytes may still pass, 255 get a 400.
  if (email.empty() || email.size() > kMaxEmailBytes || !IsValidEmail(email)) {
    Answer(res, 400, "bad email");
    return;
  }
  switch (store.Add(email)) {
    case AccountStore::Result::Stored:
    // A repeated address gets the same reply as a new one, so a client that lost the answer can
    // send its request again.
    case AccountStore::Result::Known:
      Answer(res, 200, "isok");
      return;
    case AccountStore::Result::Failed:
      Answer(res, 503, "not stored");
      return;
  }
}

}  // namespace

bool RegisterAccountRoutes(httplib::Server& server, const ServerOptions& options) {
  std::string error;
  // Shared, not unique: the handler below is kept in a std::function, which needs a copyable
  // lambda, and its copy keeps the store alive after this function returns.
  std::shared_ptr<AccountStore> store = OpenAccountStore(options.db, error);
  if (!store) {
    std::cerr << "skyway-server: account storage: " << error << "\n";
    return false;
  }
  std::cout << "skyway-server: accounts in " << store->Kind() << " storage" << std::endl;
  server.Post(kAccountPath, [store](const httplib::Request& req, httplib::Response& res) {
    if (req.get_param_value("op") != "reg") {
      Answer(res, 400, "unknown operation");
      return;
    }
    Register(*store, req, res);
  });
  server.Get(kAccountPath, [](const httplib::Request& req, httplib::Response& res) {
    if (req.get_param_value("op") == "email") {
      Answer(res, 200, "zentrauser: send op=reg with a form field email to register");
    } else {
      Answer(res, 400, "unknown operation");
    }
  });
  return true;
}

}  // namespace skyserver
