/*
 * Sends HTTP requests as coroutines and turns each outcome into a response or a failure. send()
 * resolves the path against the service's base address, lets the interceptors amend the request,
 * awaits the reply while its body is gathered piece by piece, and then shows the result to the
 * interceptors. When an interceptor stops a failure, or the client is destroyed while a call
 * waits, the call unwinds with ApiCallAbandoned and returns nothing.
 */
#include "api_service/clients/http_client.h"

#include <QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QNetworkProxyFactory>
#include <algorithm>
#include <memory>

#include "api_service/clients/api_call_abandoned.h"
#include "core/app_settings.h"

namespace {

// The coroutine can be resumed from within the reply's own finished signal, where deleting the
// reply at once would destroy the object that is still emitting.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

bool isFullAddress(const QString& path) {
    return path.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("http:"), Qt::CaseInsensitive);
}

int effectivePort(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https")  ? 443
                    : scheme == QLatin1String("http") ? 80
                                                      : -1);
}

// Keeps the parts in the form's order and sends text as UTF-8. With a null parent the caller owns
// the result and must keep it alive while it is being sent.
QHttpMultiPart* buildMultipart(const MultipartForm& form, QObject* parent) {
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
    for (const auto& entry : form.parts) {
        QHttpPart part;
        if (const auto* text = std::get_if<MultipartForm::TextPart>(&entry)) {
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(text->name));
            part.setBody(text->value.toUtf8());
        } else {
            const auto& file = std::get<MultipartForm::FilePart>(entry);
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                               .arg(file.name, file.fileName));
            part.setHeader(QNetworkRequest::ContentTypeHeader, file.contentType);
            part.setBody(file.content);
        }
        multipart->append(part);
    }
    return multipart;
}

// A 404 comes as ContentNotFoundError (203) and so is not a transport error, while a refused
// connection (1) is.
bool isTransportError(QNetworkReply::NetworkError error) {
    // Qt numbers connection errors 1-99 and proxy errors 101-199; above come the
    // answers of the server (content, protocol and server errors).
    return error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// The answer's body is taken from the reply piece by piece as it arrives. Left in the reply
// until the end, a large answer (a category of a hundred thousand words is tens of megabytes)
// was copied out in one go on the event loop, which stopped the window for a fifth of a second.
class BodyCollector {
  public:
    explicit BodyCollector(QNetworkReply* reply) : body_(std::make_shared<QByteArray>()) {
        // The handler holds its own share of the buffer, because the reply outlives the collector
        // until its deferred deletion.
        auto body = body_;
        QObject::connect(reply, &QNetworkReply::readyRead, reply,
                         [reply, body] { takeAvailable(*reply, *body); });
    }

    // The whole body once the reply has finished.
    QByteArray finish(QNetworkReply& reply) {
        // Takes what arrived since the last readyRead. The buffer is moved out, so this may be
        // called only once.
        takeAvailable(reply, *body_);
        return std::move(*body_);
    }

  private:
    // Room for the announced length is made once, so that the body is not moved as it grows;
    // an announced length beyond this is not trusted for that.
    static constexpr qint64 kLargestReservation = qint64(512) * 1024 * 1024;

    static void takeAvailable(QNetworkReply& reply, QByteArray& body) {
        const qint64 available = reply.bytesAvailable();
        if (available <= 0) {
            return;
        }
        if (body.isEmpty()) {
            bool known = false;
            const qint64 announced =
                reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
            // A missing length leaves known false, and a body that has already arrived whole needs
            // no reservation.
            if (known && announced > available && announced <= kLargestReservation) {
                body.reserve(announced);
            }
        }
        const qsizetype start = body.size();
        // Reads straight into the grown buffer, then trims it to what was really read. With 100
        // bytes held, 50 available and 30 read, the size goes to 150 and back to 130; a failed
        // read (-1) adds nothing.
        body.resize(start + available);
        const qint64 got = reply.read(body.data() + start, available);
        body.resize(start + std::max<qint64>(got, 0));
    }

    std::shared_ptr<QByteArray> body_;
};

HttpFailure::Type transportFailureType(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::TimeoutError:
        case QNetworkReply::ProxyTimeoutError:
            return HttpFailure::Type::connectTimeout;
        case QNetworkReply::OperationCanceledError:
            return HttpFailure::Type::cancel;
        // Also reached with NoError, when a reply ends without any HTTP status.
        default:
            return HttpFailure::Type::noResponse;
    }
}

}  // namespace

HttpClient::HttpClient(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)) {
    // This setting holds for the whole application, not just for this client's connections.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // No transfer time-out: a slow service is waited for without limit.
    network_->setTransferTimeout(0);
    // A redirect is followed only within the same scheme, host and port.
    network_->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

HttpClient::~HttpClient() {
    // Calls still waiting are abandoned: their coroutines unwind now, releasing every frame,
    // instead of staying suspended for good once the connections are gone.
    closing_ = true;
    // abort() emits finished at once, which resumes the coroutine waiting in send(). It reads
    // closing_ there, so the flag must be set before this loop.
    for (QNetworkReply* reply : network_->findChildren<QNetworkReply*>()) {
        reply->abort();
    }
}

void HttpClient::addInterceptor(std::unique_ptr<HttpInterceptor> interceptor) {
    // The order of adding is the order of running, for requests, responses and failures alike.
    interceptors_.push_back(std::move(interceptor));
}

QUrl HttpClient::baseUrl() {
    return AppSettings::current().serviceBaseUrl;
}

QUrl HttpClient::resolve(const QString& path) {
    const QUrl base = baseUrl();
    if (!isFullAddress(path)) {
        return QUrl(base.toString(QUrl::FullyEncoded) + path, QUrl::TolerantMode);
    }
    const QUrl full(path, QUrl::TolerantMode);
    const bool sameOrigin = full.isValid() && base.isValid() &&
                            full.scheme().compare(base.scheme(), Qt::CaseInsensitive) == 0 &&
                            full.host().compare(base.host(), Qt::CaseInsensitive) == 0 &&
                            effectivePort(full) == effectivePort(base);
    // The empty QUrl is invalid, which is how send() recognises an address of another origin and
    // refuses it before any interceptor has added headers.
    return sameOrigin ? full : QUrl();
}

// The request is taken by value so that its method and body live in the coroutine's frame across
// the await.
QCoro::Task<HttpOutcome> HttpClient::send(HttpRequest request) {
    const QUrl url = resolve(request.path);
    if (!url.isValid()) {
        HttpFailure failure;
        failure.type = HttpFailure::Type::refusedAddress;
        failure.method = request.method;
        failure.url = QUrl(request.path, QUrl::TolerantMode);
        failure.errorText = QStringLiteral("address outside the service refused");
        // Nothing has been sent and onRequest has not run, yet interceptors see the refusal like
        // any other failure and may stop it.
        for (auto& interceptor : interceptors_) {
            if (!interceptor->onError(failure)) {
                throw ApiCallAbandoned{};
            }
        }
        co_return failure;
    }

    QNetworkRequest networkRequest(url);
    const bool multipart = std::holds_alternative<MultipartForm>(request.body);
    // For a form Qt writes the content type itself, since it must name the boundary between the
    // parts.
    if (!multipart) {
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    }
    networkRequest.setRawHeader("Accept", "application/json");
    networkRequest.setRawHeader("Charset", "utf-8");
    networkRequest.setTransferTimeout(0);
    // Runs after the standard headers are set, so an interceptor can replace them.
    for (auto& interceptor : interceptors_) {
        interceptor->onRequest(request.method, networkRequest);
    }

    std::unique_ptr<QNetworkReply, DeleteLater> reply;
    if (const auto* form = std::get_if<MultipartForm>(&request.body)) {
        QHttpMultiPart* body = buildMultipart(*form, nullptr);
        reply.reset(network_->sendCustomRequest(networkRequest, request.method, body));
        // The body must last as long as the sending, and the reply exists only now; as its child,
        // the body is freed with it.
        body->setParent(reply.get());
    } else if (const auto* json = std::get_if<QByteArray>(&request.body)) {
        reply.reset(network_->sendCustomRequest(networkRequest, request.method, *json));
    } else if (request.method == "GET" || request.method == "DELETE") {
        reply.reset(network_->sendCustomRequest(networkRequest, request.method));
    } else {
        // A POST without a body still says so: "Content-Length: 0".
        reply.reset(network_->sendCustomRequest(networkRequest, request.method, QByteArray("")));
    }

    // Connected before the first suspension, so that no piece of the body waits unread in the
    // reply.
    BodyCollector collector(reply.get());
    QNetworkReply* const sent = reply.get();
    co_await sent;
    // The client is then inside its destructor, so the call leaves before it touches the
    // interceptors or reports anything.
    if (closing_) {
        throw ApiCallAbandoned{};
    }

    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    HttpResponse response;
    response.method = request.method;
    response.url = url;
    // Without a status no HTTP answer arrived, and the response is not used further on.
    if (status.isValid()) {
        response.statusCode = status.toInt();
        response.statusText =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        response.body = collector.finish(*reply);
    }

    // The status alone is not enough: a connection lost midway through a 200 answer leaves a
    // partial body, and the transport error makes that a failure.
    const bool success = status.isValid() && !isTransportError(error) &&
                         response.statusCode >= 200 && response.statusCode <= 299;
    if (success) {
        for (auto& interceptor : interceptors_) {
            interceptor->onResponse(response);
        }
        co_return response;
    }

    HttpFailure failure;
    failure.method = request.method;
    failure.url = url;
    failure.networkError = error;
    failure.errorText = reply->errorString();
    // The server did answer, so the failure carries the whole response, and callers can read the
    // status and body of a 404, for example.
    if (status.isValid() && !isTransportError(error) &&
        (response.statusCode < 200 || response.statusCode > 299)) {
        failure.type = HttpFailure::Type::badResponse;
        failure.response = std::move(response);
    } else {
        failure.type = transportFailureType(error);
    }
    // All that is needed has been copied out by now, so the reply is let go before the
    // interceptors run.
    reply.reset();
    for (auto& interceptor : interceptors_) {
        // The first interceptor to answer false ends the call; those after it do not see the
        // failure.
        if (!interceptor->onError(failure)) {
            throw ApiCallAbandoned{};
        }
    }
    co_return failure;
}
