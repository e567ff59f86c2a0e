// The site form of the page registers its service worker and says, on the
// document, when the worker serves: data-offline is "ready" then, and
// "failed" where it cannot be had.
navigator.serviceWorker
  ?.register("sw.js")
  .then(() => navigator.serviceWorker.ready)
  .then(
    () => (document.documentElement.dataset.offline = "ready"),
    () => (document.documentElement.dataset.offline = "failed"),
  );
