-- The demo package as the loopback site offers it to "Update Drillpack": the rows of
-- demo/*.sql in a later version, so that the site serves the version it names.
UPDATE Paper SET VersionNo = '3.3.05', build_date = '2024-09-02 10:00:00' WHERE paper_code = 'NF110';
