-- Demo package NF110: Networking Fundamentals, practice exam for the Interlink
-- Certification Board's exam NF-110.
--
-- VersionNo ends in 05, the engine revision it was built for. The engine configuration
-- writes discuss=1 without quotes (followed by a blank, as the engine accepts it).

INSERT INTO Paper (id, paper_code, Name, VersionNo, paper_key, Total_time, pass_score,
                   min_adaptive, max_adaptive, pass_adaptive, Time_adaptive,
                   total_ques, Total_test, paper_slno, build_date, eng_configuration)
VALUES (110, 'NF110', 'Networking Fundamentals(TM) NF-110', '3.2.05', 'NF110-STD-2024',
        90, 700, 25, 40, 650, 60, 77, 3, 'OV-NF110-0007', '2024-05-20 14:30:00',
        '<config skin="Default" discuss=1 guarantee="1" adaptive="1" more="https://www.quizmill.example/exams/networking.htm" buy_url="https://www.quizmill.example/buy/NF110.htm" brand="Orvanta Learning" brand_url="https://www.orvanta.example/" brand_title="Networking practice exams written by working network engineers" catalog="whatsnew" />');
