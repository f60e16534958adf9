#pragma once

#include <QCoroTask>
#include <optional>

#include "api_service/api_config/api_result.h"
#include "api_service/clients/http_client.h"
#include "model/user.h"

// The signed-in user's profile.
class UserRepository {
  public:
    explicit UserRepository(HttpClient& client) : client_(client) {}

    // GET user/info.
    QCoro::Task<ApiResult<User>> getUser();
    // PATCH user/info with a multipart form: the picture at `imageFile` (when given) as
    // the file part "photo", then one text part per present key of the user's JSON
    // form except "photo". Answers the service's copy of the user.
    QCoro::Task<ApiResult<User>> updateUser(User user,
                                            std::optional<QString> imageFile = std::nullopt);

    // The form updateUser sends. Throws when the picture cannot be read.
    static MultipartForm buildProfileForm(const User& user,
                                          const std::optional<QString>& imageFile);

  private:
    HttpClient& client_;
};
