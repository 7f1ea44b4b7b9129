// In place of a view over the parsed document when the big text is not valid JSON: why the
// view is empty, and a way to the error in the text.
export function ParseErrorNotice({ message, onGoToError }: { message: string; onGoToError: () => void }) {
  return (
    <div className="parse-error-notice" role="alert">
      <p className="parse-error-notice__title">Nothing to show: the text is not valid JSON.</p>
      <p className="parse-error-notice__message">{message}</p>
      <button type="button" className="parse-error-notice__go" onClick={onGoToError}>
        Go to error
      </button>
    </div>
  );
}
